// Watch lists, visits and collections, pending cheques and notes, return invoices for the BA
// list, bank accounts and loyalty points.

#include "bulkinsert.h"
#include "democontext.h"

#include "server/src/sqlitehandle.h"

#include <cmath>
#include <cstdio>

namespace server::demo {

namespace {

// Rounds to whole cents: 7.126 becomes 712.6 after the multiply, 713 after rounding and 7.13 after
// the divide.
double money(double value)
{
    return std::round(value * 100) / 100;
}

// A Turkish IBAN with valid check digits: TR, two check digits, the five-digit bank code, a
// reserve digit 0 and the sixteen-digit account number.
std::string iban(int bankCode, std::uint64_t account)
{
    // Five bank-code digits, the reserve 0 and sixteen account digits make 22 characters, well
    // within the buffer; the modulo keeps only the last sixteen digits of a longer account number.
    char bban[32];
    std::snprintf(bban, sizeof bban, "%05d0%016llu", bankCode,
                  static_cast<unsigned long long>(account % 10000000000000000ULL));
    // The check digits make (BBAN, "TR" as 2927, "00") mod 97 equal 1.
    const std::string digits = std::string(bban) + "292700";
    // The digit string is too long for any integer type, so the remainder is built one digit at a
    // time and each step stays below 970.
    int remainder = 0;
    for (char c : digits)
        remainder = (remainder * 10 + (c - '0')) % 97;
    char text[40];
    // The remainder is 0 to 96, so 98 minus it is 2 to 98 and always fills %02d; a remainder of
    // 96, for example, gives check digits 02.
    std::snprintf(text, sizeof text, "TR%02d%s", 98 - remainder, bban);
    return text;
}

// Watched products of an account: one product of each stock status asked for.
void watch(DemoContext &context, const std::string &account,
           std::initializer_list<const char *> statuses, int quantity)
{
    // Each status inserts at most one row, the lowest stok_kodu of VW_LISTE with that status that
    // the account does not watch yet; a status with no such product inserts nothing.
    for (const char *status : statuses) {
        exec(context.order,
             "INSERT OR IGNORE INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, "
             "KAYIT_ZAMANI) SELECT '" + account + "', stok_kodu, " + std::to_string(quantity)
                 + ", '" + context.day(-quantity, 9, quantity) + "' FROM VW_LISTE WHERE "
                 "stok_durum = '" + status + "' AND stok_kodu NOT IN (SELECT STOK_KODU FROM "
                 "tb_stoktakiplistesi WHERE CARI_KODU = '" + account + "') "
                 "ORDER BY stok_kodu LIMIT 1;");
        // The next status gets a quantity one higher, and because the same number goes into
        // context.day, its KAYIT_ZAMANI differs too.
        ++quantity;
    }
}

void writeWatchLists(DemoContext &context)
{
    // The dealer 120.34.001 has two arrivals (in stock, critical) and two still awaited.
    watch(context, context.accounts[0].code, {"1VAR", "2KRT", "3YOL", "5YOK"}, 2);
    // At most accounts 1 to 7 watch two products each: odd indexes a 5YOK one, even indexes a 2KRT
    // one, and both a 3YOL one; account 3 gets quantities 4 and 5.
    for (size_t a = 1; a < std::min<size_t>(8, context.accounts.size()); ++a)
        watch(context, context.accounts[a].code, {a % 2 ? "5YOK" : "2KRT", "3YOL"}, int(a) + 1);
}

void writeVisits(DemoContext &context, DemoRandom &random)
{
    static const char *const types[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı",
                                        "Taksitli K.Kartı", "Virman"};
    static const char *const notes[] = {"Sipariş alındı, kampanya anlatıldı.",
                                        "Yeni katalog bırakıldı.", "Bakiye mutabakatı yapıldı.",
                                        "Rafa yeni ürünler yerleştirildi.", ""};
    BulkInsert visit(context.order, "TB_ZIYARET",
                     {"cari_kod", "tarih", "giristarih", "cikistarih", "notlar"});
    BulkInsert line(context.order, "TB_TAHSILATLISTESI",
                    {"TL_CARIKOD", "TL_TARIH", "TL_TAHSILATSEKLI", "TL_VADE", "TL_MIKTAR",
                     "TL_NOT", "TL_KAYDEDEN"});
    for (size_t a = 0; a < std::min<size_t>(20, context.accounts.size()); ++a) {
        const DemoAccount &account = context.accounts[a];
        // Two visits of the last two weeks on different days, today's for the first accounts.
        for (int v = 0; v < 2; ++v) {
            // The second visit is 8 to 14 days back and the first 0 to 7, so the two never share a
            // day.
            const int offset = v == 1 ? -random.range(8, 14) : a < 4 ? 0 : -random.range(1, 7);
            // The exit is one hour after the entry hour of 9 to 16, so every visit ends by 17:59.
            const int hour = random.range(9, 16);
            visit.text(account.code)
                .text(context.day(offset))
                .text(context.day(offset, hour, random.range(0, 30)))
                .text(context.day(offset, hour + 1, random.range(0, 59)))
                .text(notes[random.range(0, 4)])
                .row();
            // Zero to three collection lines per visit, dated on the visit's day and recorded as
            // the account's representative with the PLS prefix.
            const int lines = random.range(0, 3);
            for (int l = 0; l < lines; ++l) {
                const int type = random.range(0, 6);
                // Types 1 and 2, Çek and Senet, fall due 15 to 90 days after the visit and carry a
                // note; every other type is due the same day with none.
                const bool ownDueDate = type == 1 || type == 2;
                line.text(account.code)
                    .text(context.day(offset))
                    .text(types[type])
                    .text(context.day(offset + (ownDueDate ? random.range(15, 90) : 0)))
                    .real(random.range(5, 150) * 100.0)
                    .text(ownDueDate ? "Vadeli evrak" : "")
                    .text("PLS" + account.representative)
                    .row();
            }
        }
    }
}

void writeCheques(DemoContext &context, DemoRandom &random)
{
    static const char *const banks[] = {"Bozkır Bankası / Kadıköy", "Marmara Ticaret Bankası / "
                                        "Merkez", "Ege Yatırım Bankası / Konak",
                                        "Toros Katılım Bankası / Çankaya"};
    static const char *const debtors[] = {"ÖZDEMİR İNŞAAT LTD.", "YILMAZ NAKLİYAT A.Ş.",
                                          "KARA TARIM ÜRÜNLERİ", "AYDIN TİCARET",
                                          "ÇELİK OTOMOTİV SAN."};
    static const char *const endorsees[] = {"ATLAS FİLTRE SAN. A.Ş.", "DORUK RULMAN LTD. ŞTİ.",
                                            "EKSEN FREN SİSTEMLERİ A.Ş."};
    BulkInsert cheque(context.order, "TB_CEKSENET",
                      {"CARI_KOD", "EVRAK_TIPI", "EVRAKNO", "SERINO", "VADETARIH", "ASIL_BORCLU",
                       "TUTAR", "EVRAK_BILGI", "CIRO_TARIH", "CIRO_ISIM", "DURUM"});
    // One counter over all accounts keeps document numbers distinct within a run: document n gets
    // 4300000 + 37n, so the first is 4300037.
    int number = 0;
    for (size_t a = 0; a < std::min<size_t>(15, context.accounts.size()); ++a) {
        const DemoAccount &account = context.accounts[a];
        // The first account always gets the same five papers: the fifth a note, the second and
        // fourth endorsed, the fourth collected; the others get 0 to 4 random ones.
        const int documents = a == 0 ? 5 : random.range(0, 4);
        for (int d = 0; d < documents; ++d) {
            ++number;
            const bool note = a == 0 ? d == 4 : random.chance(0.3);
            const bool endorsed = a == 0 ? d % 2 == 1 : random.chance(0.4);
            const bool collected = a == 0 ? d == 3 : random.chance(0.15);
            char documentNo[16];
            std::snprintf(documentNo, sizeof documentNo, "%07d", 4300000 + number * 37);
            char series[8];
            // The first letter cycles through 26 and the second through A to G, so number 8 gives
            // "IB"; notes get no series.
            std::snprintf(series, sizeof series, "%c%c", 'A' + number % 26, 'A' + number % 7);
            // A collected paper fell due 5 to 30 days ago, an open one falls due in 10 to 120
            // days; a note names the account and its city where a cheque has a debtor and a bank,
            // and amounts are multiples of 125.
            cheque.text(account.code)
                .text(note ? "Senet" : "Çek")
                .text(documentNo)
                .text(note ? "" : series)
                .text(context.day(collected ? -random.range(5, 30) : random.range(10, 120)))
                .text(note ? account.name : debtors[random.range(0, 4)])
                .real(money(random.range(20, 400) * 125.0))
                .text(note ? account.city : banks[random.range(0, 3)]);
            // Both branches add two values, keeping every row at the eleven declared columns; an
            // unendorsed paper gets a null date and an empty name.
            if (endorsed)
                cheque.text(context.day(-random.range(1, 20))).text(endorsees[random.range(0, 2)]);
            else
                cheque.null().text("");
            cheque.text(collected ? "T" : "B").row();
        }
    }
}

// A return invoice for every fourth account: the credit invoices of the BA list.
void writeReturnInvoices(DemoContext &context, DemoRandom &random)
{
    BulkInsert movement(context.erp, "TBLCAHAR",
                        {"CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA", "HAREKET_TURU",
                         "PLASIYER_KODU", "BORC", "ALACAK"});
    int number = 0;
    for (size_t a = 0; a < context.accounts.size(); a += 4) {
        const DemoAccount &account = context.accounts[a];
        const int offset = -random.range(3, 150);
        char documentNo[20];
        std::snprintf(documentNo, sizeof documentNo, "I%014d", ++number);
        // Type B with BORC 0 and the amount in ALACAK, so writePoints, which reads only rows with
        // BORC above zero, gives it no points.
        movement.text(account.code)
            .text(context.day(offset, 11))
            .text(context.day(offset))
            .text(documentNo)
            .text("İade faturası")
            .text("B")
            .text(account.representative)
            .real(0)
            .real(money(random.range(200, 3000) + random.unit()))
            .row();
    }
}

void writeBankAccounts(DemoContext &context)
{
    const struct
    {
        const char *bank;
        int code;
        const char *branch;
        const char *account;
        const char *note;
        int active;
    } rows[] = {
        {"Bozkır Bankası", 10, "Kadıköy", "6298-0040137", "TL hesabı, havale ve EFT", 1},
        {"Marmara Ticaret Bankası", 64, "Merkez", "1102-0338571", "TL hesabı", 1},
        {"Ege Yatırım Bankası", 46, "Konak", "0715-0012995", "Euro hesabı", 1},
        {"Toros Katılım Bankası", 206, "Çankaya", "3310-0004521", "Katılım hesabı", 1},
        {"Bozkır Bankası", 10, "Şişli", "6301-0009911", "Kapatıldı", 0},
    };
    BulkInsert bank(context.order, "TB_BANKAHESAPLARI",
                    {"banka_adi", "subesi", "hesap_no", "iban_no", "aciklama", "SIRA", "AKTIF"});
    int order = 0;
    for (const auto &row : rows) {
        std::uint64_t account = 0;
        // Only digits count, so "6298-0040137" becomes 62980040137 for the IBAN while hesap_no
        // keeps the dash.
        for (const char *c = row.account; *c; ++c) {
            if (*c >= '0' && *c <= '9')
                account = account * 10 + std::uint64_t(*c - '0');
        }
        // iban pads the bank code to five digits (10 becomes 00010); SIRA numbers the rows 1 to 5,
        // and the closed account stays listed with AKTIF 0.
        bank.text(row.bank)
            .text(row.branch)
            .text(row.account)
            .text(iban(row.code, account))
            .text(row.note)
            .integer(++order)
            .integer(row.active)
            .row();
    }
}

// One point per 100 of every sales invoice.
void writePoints(DemoContext &context)
{
    // Only invoices already in TBLCAHAR count: writeDatabases calls this before writeErpDocuments
    // and the later writers, so rows they add get no points here.
    Statement invoices(context.erp,
                       QStringLiteral("SELECT CARI_KOD, TARIH, BELGE_NO, BORC FROM TBLCAHAR "
                                      "WHERE HAREKET_TURU = 'B' AND BORC > 0 ORDER BY INCKEYNO"));
    BulkInsert point(context.order, "TB_PUAN",
                     {"CARI_KOD", "TARIH", "BELGE_NO", "ACIKLAMA", "PUAN"});
    // Points are floored per invoice: BORC 1234.56 gives 12, and an invoice under 100 still gets a
    // row with 0.
    while (invoices.step()) {
        point.text(columnValue(invoices.get(), 0).toString().toStdString())
            .text(columnValue(invoices.get(), 1)
                      .toDateTime()
                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      .toStdString())
            .text(columnValue(invoices.get(), 2).toString().toStdString())
            .text("Fatura puanı")
            .real(std::floor(columnValue(invoices.get(), 3).toDouble() / 100))
            .row();
    }
}

} // namespace

void writeFinanceAndWatchLists(DemoContext &context)
{
    // A stream of its own, so that these rows do not move the data written before them.
    DemoRandom random(context.random.next());
    // The draw above comes before this check, so the main stream advances by one number even when
    // there are no accounts.
    if (context.accounts.empty())
        return;
    writeWatchLists(context);
    // Visits, cheques and return invoices draw from one stream in this order, so moving a call
    // changes every value drawn after it.
    writeVisits(context, random);
    writeCheques(context, random);
    writeReturnInvoices(context, random);
    writeBankAccounts(context);
    writePoints(context);
}

} // namespace server::demo
