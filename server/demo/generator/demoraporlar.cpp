// What the sales-force reports read beyond the orders and movements: goods received over the
// last weeks, the representatives' premium rates, programs online today, a search log and sales
// waybills not invoiced yet.

#include "bulkinsert.h"
#include "democontext.h"

#include <QDateTime>

#include <cstdio>
#include <string>

namespace server::demo {

// Writes receipts and premium rates with fixed SQL, then per-account online, waybill and search
// rows; with no accounts only the first two are written. For rowid 12 the first receipt insert
// gives warehouse 1, a date 12 days back and quantity 30, and the second insert, which takes every
// twelfth rowid, adds 12 more eight days back.
void writeReportData(DemoContext &context)
{
    // Receipts: every fourth of the first 240 products, one to three receipts each over the last
    // three weeks; a fifth of them today.
    exec(context.order, R"(
INSERT INTO tb_stokgiris (STOK_KODU, DEPO_KODU, GIRIS_TARIHI, MIKTAR)
SELECT STOK_KODU, 1 + (n % 3),
       date('now', 'localtime', '-' || ((n / 4) % 5 * 4 + n % 2) || ' days') || ' 09:30:00',
       5 * (1 + n % 7)
FROM (SELECT STOK_KODU, rowid AS n FROM tb_stoksabit ORDER BY rowid LIMIT 240)
WHERE n % 4 = 0;
INSERT INTO tb_stokgiris (STOK_KODU, DEPO_KODU, GIRIS_TARIHI, MIKTAR)
SELECT STOK_KODU, 1, date('now', 'localtime', '-' || (8 + n % 12) || ' days') || ' 14:00:00', 12
FROM (SELECT STOK_KODU, rowid AS n FROM tb_stoksabit ORDER BY rowid LIMIT 240)
WHERE n % 12 = 0;
)");

    // One rate row per representative code, with the codes 01 and 02 used by PLS01 and PLS02.
    exec(context.order, R"(
INSERT INTO tb_plasiyerprim (PLASIYER_KODU, SATIS_ORANI, TAHSILAT_ORANI) VALUES
    ('', 1.5, 0.5), ('01', 2, 0.75), ('02', 1.75, 0.5);
)");

    // Each row must supply values in this column order.
    BulkInsert online(context.order, "tb_cevrimici",
                      {"CARI_KOD", "UIP", "UTERM", "UVERSIYON", "UCOMPANY", "UTIME", "SON_ZAMAN",
                       "SORGU_SAYISI", "AKTIF_SURE"});
    BulkInsert search(context.order, "TB_ARAMA",
                      {"KULLID", "TERMINALNO", "KISIT1", "SONUC", "AKTIFSURE", "ZAMANI"});
    BulkInsert waybill(context.erp, "TBLFATUIRS",
                       {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                        "ACIKLAMA", "PLA_KODU", "FATKALEM_ADEDI", "BRUTTUTAR", "KDV",
                        "GENELTOPLAM", "BASIM_SAYISI"});
    BulkInsert note(context.erp, "TBLFATUEK",
                    {"SUBE_KODU", "FKOD", "FATIRSNO", "CKOD", "ACIK4"});
    // Running count, so each waybill gets its own number.
    int waybills = 0;
    const char *const words[] = {"FILTRE", "BALATA", "AMORTISOR", "BUJI", "RULMAN", "TERMOSTAT"};
    // Read once, so every online row combines context.today with the same clock time.
    const QTime now = QTime::currentTime();
    for (size_t a = 0; a < context.accounts.size(); ++a) {
        const DemoAccount &account = context.accounts[a];
        // Every fourth account is shown as online.
        if (a % 4 == 0) {
            // Account 4 started 48 minutes ago, and its active time column gets half of that, 24.
            const int startedMinutesAgo = 20 + int(a % 10) * 7;
            const QDateTime started =
                QDateTime(context.today, now).addSecs(-60LL * startedMinutesAgo);
            online.text(account.code)
                .text("10.20.1." + std::to_string(10 + a))
                .integer(1 + int(a % 3))
                .text("2.4.0.0")
                .text("Kestrava")
                .text(started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString())
                .text(QDateTime(context.today, now)
                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          .toStdString())
                .integer(3 + int(a) * 2)
                .integer(startedMinutesAgo / 2)
                .row();
        }
        // Every third account gets one waybill and a matching extra row in TBLFATUEK.
        if (a % 3 == 0) {
            char number[32];
            // Fourteen digits, zero padded: the first waybill is I00000000900001.
            std::snprintf(number, sizeof number, "I%014d", 900000 + ++waybills);
            // Account 3 gives 750 + 1011 = 1761, VAT 352.2 and total 2113.2.
            const double net = 750 + double((a * 337) % 9000);
            waybill.integer(0)
                .text("3")
                .text(number)
                .text(account.code)
                .text(context.day(-int(1 + a % 9))) // a document date has no time
                .integer(2)
                .text("SVK-" + std::to_string(100 + a))
                .text(account.representative)
                .real(double(2 + a % 7))
                .real(net)
                .real(net * 0.2)
                .real(net * 1.2)
                .integer(1)
                .row();
            // Keyed by the same number and account as its waybill; odd accounts get ARAS KARGO.
            note.integer(0)
                .text("3")
                .text(number)
                .text(account.code)
                .text(a % 2 ? "ARAS KARGO" : "Kendi Aracımız")
                .row();
        }
        // Three searches per account: word (a + s) % 6, result count (7a + 13s) % 40, days back
        // (5a + 11s) % 60, hour 10 + s.
        for (int s = 0; s < 3; ++s) {
            search.text(account.code)
                .integer(1)
                .text(words[(a + size_t(s)) % 6])
                .integer(int((a * 7 + size_t(s) * 13) % 40))
                .real(0)
                .text(context.day(-int((a * 5 + size_t(s) * 11) % 60), 10 + s, int(a % 60)))
                .row();
        }
    }
}

} // namespace server::demo
