// What the account statement, the invoice detail and the aging pages show: the ERP invoice
// documents behind the invoice movements (headers, lines, extra explanations), last year's
// movements, an account in credit and one at zero, the sales regions and the account cards'
// free fields of the aging page.

#include "bulkinsert.h"
#include "democontext.h"

#include "server/src/sqlitehandle.h"

#include <QDateTime>

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace server::demo {

namespace {

// Rounds to cents: 1234.567 gives 123456.7, then 123457, then 1234.57.
double money(double value)
{
    return std::round(value * 100) / 100;
}

// Exact match on the city text; any city not in the table gives DİĞER.
const char *region(const std::string &city)
{
    const struct
    {
        const char *city;
        const char *region;
    } regions[] = {
        {"İSTANBUL", "MARMARA"},    {"BURSA", "MARMARA"},     {"ANKARA", "İÇ ANADOLU"},
        {"KONYA", "İÇ ANADOLU"},    {"KAYSERİ", "İÇ ANADOLU"}, {"ESKİŞEHİR", "İÇ ANADOLU"},
        {"İZMİR", "EGE"},           {"ANTALYA", "AKDENİZ"},   {"ADANA", "AKDENİZ"},
        {"GAZİANTEP", "GÜNEYDOĞU"}, {"TRABZON", "KARADENİZ"}, {"SAMSUN", "KARADENİZ"},
    };
    for (const auto &r : regions) {
        if (city == r.city)
            return r.region;
    }
    return "DİĞER";
}

// Last year: three invoices and the collections that paid them, for the first ten accounts.
void writeLastYear(DemoContext &context, DemoRandom &random)
{
    BulkInsert movement(context.erp, "TBLCAHAR",
                        {"CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA", "HAREKET_TURU",
                         "PLASIYER_KODU", "BORC", "ALACAK"});
    // today minus dayOfYear days is the last day of last year, so offsets beyond intoLastYear fall
    // in the previous year.
    const int intoLastYear = context.today.dayOfYear();
    int number = 0;
    for (size_t a = 0; a < std::min<size_t>(10, context.accounts.size()); ++a) {
        const DemoAccount &account = context.accounts[a];
        double total = 0;
        for (int i = 0; i < 3; ++i) {
            // Invoices about 40, 130 and 220 days before that year end, each moved back by up to
            // 20 more days; each falls due 60 days after its own date.
            const int offset = -(intoLastYear + 40 + i * 90 + random.range(0, 20));
            char documentNo[20];
            // E followed by a 14-digit counter, for example E00000000000001; 16 characters fit the
            // 20-byte buffer.
            std::snprintf(documentNo, sizeof documentNo, "E%014d", ++number);
            const double amount = money(random.range(800, 15000) + random.unit());
            total += amount;
            movement.text(account.code)
                .text(context.day(offset, 14))
                .text(context.day(offset + 60))
                .text(documentNo)
                .text("Satış faturası")
                .text("B")
                .text(account.representative)
                .real(amount)
                .real(0)
                .row();
        }
        // One payment five days before last year's end. It credits the sum of the three invoices,
        // so each of these accounts nets to zero for last year.
        const int paid = -(intoLastYear + 5);
        movement.text(account.code)
            .text(context.day(paid, 16))
            .text(context.day(paid))
            .text("TE" + std::to_string(100 + a))
            .text("Havale ile tahsilat")
            .text("D")
            .text(account.representative)
            .real(0)
            .real(money(total))
            .row();
    }
}

// The eighth account paid in advance (a balance in credit), the ninth is settled to zero.
void writeCreditAndZero(DemoContext &context)
{
    // Indexes 7 and 8 need at least nine accounts; with fewer, nothing is written.
    if (context.accounts.size() < 9)
        return;
    for (size_t a : {size_t(7), size_t(8)}) {
        const std::string extra = a == 7 ? "2500" : "0";
        // Inserts a credit of the current balance plus extra. If account 7 owes 4000, the credit
        // is 6500 and its balance becomes -2500; account 8 lands at 0. HAVING skips the insert
        // when the balance plus extra is not above zero.
        exec(context.erp, R"(
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,
                      PLASIYER_KODU, BORC, ALACAK)
SELECT CARI_KOD, date('now', 'localtime') || ' 10:00:00', date('now', 'localtime') || ' 00:00:00',
       'THSAV', 'Avans tahsilatı', 'D', '', 0, ROUND(SUM(BORC - ALACAK) + )" +
                                 extra + R"(, 2)
FROM TBLCAHAR WHERE CARI_KOD = ')" + context.accounts[a].code +
                                 R"(' GROUP BY CARI_KOD HAVING SUM(BORC - ALACAK) + )" + extra +
                                 " > 0;");
    }
}

// An ERP invoice for every invoice movement: a sales invoice ('1') for a debit, a return ('2')
// for a credit, dated as the movement, its total the movement's amount with 20% VAT, one to
// four lines of sample products, and its extra explanations.
void writeInvoices(DemoContext &context, DemoRandom &random)
{
    const auto &samples = context.sampleProducts;
    // Invoice lines need sample products; without any, no invoice documents are written.
    if (samples.empty())
        return;
    BulkInsert header(context.erp, "TBLFATUIRS",
                      {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                       "KDV_DAHILMI", "KOD1", "KOD2", "ACIKLAMA", "KOSULKODU", "PLA_KODU",
                       "FATKALEM_ADEDI", "BRUTTUTAR", "SAT_ISKT", "KDV", "GENELTOPLAM",
                       "ODEMEGUNU", "ODEMETARIHI", "KAYITTARIHI"});
    BulkInsert line(context.erp, "TBLSTHAR",
                    {"STOK_KODU", "FISNO", "SUBE_KODU", "SIRA", "STHAR_TARIH", "STHAR_GCMIK",
                     "STHAR_GCKOD", "STHAR_HTUR", "STHAR_FTIRSIP", "STHAR_BGTIP", "STHAR_ACIKLAMA",
                     "STHAR_CARIKOD", "STHAR_BF", "STHAR_NF", "LISTE_FIAT", "STHAR_SATISK",
                     "STHAR_SATISK2", "STHAR_KDV", "PLASIYER_KODU"});
    BulkInsert note(context.erp, "TBLFATUEK",
                    {"SUBE_KODU", "FKOD", "FATIRSNO", "CKOD", "ACIK1", "ACIK2", "ACIK3", "ACIK4"});
    const char *const cargo[] = {"Yurtiçi Kargo", "Aras Kargo", "MNG Kargo", "Kendi aracımız"};

    // Reads every 'B' movement in insertion order, including the last-year invoices, so this has
    // to run after writeLastYear.
    Statement invoices(context.erp,
                       QStringLiteral("SELECT CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, "
                                      "ALACAK, PLASIYER_KODU FROM TBLCAHAR "
                                      "WHERE HAREKET_TURU = 'B' ORDER BY INCKEYNO"));
    while (invoices.step()) {
        sqlite3_stmt *row = invoices.get();
        const std::string account = columnValue(row, 0).toString().toStdString();
        const QDateTime date = columnValue(row, 1).toDateTime();
        const QDateTime due = columnValue(row, 2).toDateTime();
        const std::string number = columnValue(row, 3).toString().toStdString();
        const double debit = columnValue(row, 4).toDouble();
        // A debit makes a sales invoice. Otherwise the amount comes from the credit column and the
        // document is a return.
        const bool sale = debit > 0;
        const double amount = sale ? debit : columnValue(row, 5).toDouble();
        const std::string representative = columnValue(row, 6).toString().toStdString();
        const std::string kind = sale ? "1" : "2";
        const std::string when = date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();

        // Discount 1 10% (kept divided by 100000), discount 2 5%.
        const double factor = 0.9 * 0.95;
        // The amount includes 20% VAT: 1200 gives a net of 1000.
        const double net = money(amount / 1.2);
        const int lines = random.range(1, 4);
        double netSoFar = 0;
        double gross = 0;
        double quantity = 0;
        // Lines before the last take a random share of the net. The last line has quantity 1 and
        // takes whatever is left, so the line nets add up to net. With net 1000 in two lines, a
        // first share of 500 × 0.85 / 2 = 212.50 at quantity 2 leaves 575 for the last line.
        for (int l = 0; l < lines; ++l) {
            const DemoProduct &product = samples[size_t(random.next() % samples.size())];
            const bool last = l == lines - 1;
            const double qty = last ? 1 : random.range(1, 6);
            const double share = last ? net - netSoFar
                                      : money(net / lines * (0.6 + random.unit() * 0.5) / qty);
            const double netPrice = last ? money(share) : share;
            // Gross is the net divided by both discounts: 575 / 0.855 gives 672.51.
            const double grossPrice = money(netPrice / factor);
            netSoFar += money(netPrice * qty);
            gross += grossPrice * qty;
            quantity += qty;
            line.text(product.code)
                .text(number)
                .integer(0)
                .integer(l + 1)
                .text(when)
                .real(qty)
                .text(sale ? "C" : "G")
                .text("H")
                .text(kind)
                .text("F")
                .text(account)
                .text(account)
                .real(grossPrice)
                .real(netPrice)
                .real(product.price)
                .real(10.0 / 100000)
                .real(5)
                .real(20)
                .text(representative)
                .row();
        }
        // Payment days are counted from the invoice date to the due date, and are 0 when there is
        // no due date.
        const int days = due.isValid() ? int(date.date().daysTo(due.date())) : 0;
        header.integer(0)
            .text(kind)
            .text(number)
            .text(account)
            .text(when)
            .integer(sale ? 2 : 4)
            .text("H")
            .text(sale ? "WEB" : "IADE")
            .text(representative)
            .text(sale ? "Sipariş teslimatı" : "Müşteri iadesi")
            .text("")
            .text(representative)
            .real(quantity)
            .real(money(gross))
            .real(money(gross - net))
            .real(money(amount - net))
            .real(amount);
        // The chain stops here because the due date is bound either as text or as null. Binding
        // continues in column order, with KAYITTARIHI last.
        header.integer(days);
        if (due.isValid())
            header.text(due.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        else
            header.null();
        header.text(when).row();
        // One row of extra explanations per invoice, keyed like its header.
        note.integer(0)
            .text(kind)
            .text(number)
            .text(account)
            .text(std::to_string(random.range(1, 6)))
            .text(cargo[random.range(0, 3)])
            .text(random.chance(0.3) ? "E" : "H")
            .text(date.date().addDays(1).toString(QStringLiteral("dd.MM.yyyy")).toStdString())
            .row();
    }
}

void writeRegionsAndCards(DemoContext &context)
{
    BulkInsert regions(context.order, "tb_bolge", {"IL", "KOD_ACIKLAMA"});
    std::vector<std::string> seen;
    // One region row per distinct city, in the order the accounts list them.
    for (const DemoAccount &account : context.accounts) {
        if (std::find(seen.begin(), seen.end(), account.city) != seen.end())
            continue;
        seen.push_back(account.city);
        regions.text(account.city).text(region(account.city)).row();
    }
    // Fills the free fields of every account card from rowid. Rowid 5 gets Çek ile ödeme, Limit
    // 50000, an empty KULL4S, MKÖ-15, Vade 60 gün and 20000.
    exec(context.erp, R"(
UPDATE TBLCASABIT SET
    KULL2S = CASE rowid % 3 WHEN 0 THEN 'Haftalık ödeme' WHEN 1 THEN 'Aylık ödeme'
                            ELSE 'Çek ile ödeme' END,
    KULL3S = 'Limit ' || (50000 + (rowid % 5) * 25000),
    KULL4S = CASE WHEN rowid % 4 = 0 THEN 'Ödeme gününü aramadan önce teyit ediniz' ELSE '' END,
    KULL6S = 'MKÖ-' || (10 + rowid % 7),
    KULL8S = 'Vade ' || (30 + (rowid % 3) * 15) || ' gün',
    KULL8N = 20000 + (rowid % 5) * 10000;
)");
}

} // namespace

void writeStatementDocuments(DemoContext &context)
{
    // The section draws from its own generator, seeded with one draw of the shared one. Call order
    // matters: writeInvoices reads the movements written before it.
    DemoRandom random(context.random.next());
    writeLastYear(context, random);
    writeCreditAndZero(context);
    writeInvoices(context, random);
    writeRegionsAndCards(context);
}

} // namespace server::demo
