// The ERP years with their stock movements (TB_STOKTABLO and one movement table a year),
// previous product codes, two products whose codes differ only where one has '_', and the
// search's word corrections (tb_robot).

#include "bulkinsert.h"
#include "democontext.h"
#include "demonames.h"

#include "server/src/productsearch.h"

#include <cmath>
#include <cstdio>

namespace server::demo {

namespace {

// Rounds to two decimals with std::round, halves away from zero: 10.126 becomes round(1012.6) =
// 1013, then 10.13.
double money(double value)
{
    return std::round(value * 100) / 100;
}

// Ties one movement table to the year its dates use; writeStockMovements also lists each one in
// TB_STOKTABLO.
struct YearTable
{
    const char *table;
    int year;
    int lastDay; // movements fall on days 1..lastDay of the year
};

// Writes all movement lines of one year table. m_number counts every line written through this
// writer, so document numbers are unique only within one writer.
class MovementWriter
{
public:
    // The column list fixes the order in which write() must feed values; adding a column means
    // adding a value at the same position there.
    MovementWriter(DemoContext &context, const YearTable &year)
        : m_context(context)
        , m_year(year)
        , m_insert(context.erp, year.table,
                   {"STOK_KODU",      "FISNO",         "STHAR_GCMIK",    "STHAR_GCKOD",
                    "STHAR_TARIH",    "IRSALIYE_NO",   "IRSALIYE_TARIH", "SUBE_KODU",
                    "DEPO_KODU",      "STHAR_NF",      "STHAR_BF",       "STHAR_ACIKLAMA",
                    "STHAR_SATISK",   "STHAR_MALFISK", "STHAR_KDV",      "STRA_SATISK5",
                    "STHAR_FTIRSIP",  "STHAR_DOVFIAT", "STHAR_DOVTIP",   "STHAR_SATISK2",
                    "LISTE_FIAT",     "STHAR_HTUR",    "STHAR_ODEGUN",   "STRA_SATISK3",
                    "STRA_SATISK4",   "STHAR_BGTIP",   "STHAR_SIPNUM",   "STHAR_CARIKOD",
                    "STHAR_SIP_TURU", "STRA_SATISK6",  "PLASIYER_KODU"})
    {
    }

    // One line: 'G' a purchase from the supplier, 'C' a sale to the account; type 'N' lines
    // are bookings without stock effect.
    void write(const std::string &code, double price, char direction, const DemoAccount *account,
               char type)
    {
        // All draws come from the context's shared generator, so adding or reordering a draw here
        // shifts every value generated after it.
        DemoRandom &random = m_context.random;
        // An offset from 1 January of the table's year, bounded by lastDay.
        const int dayOfYear = random.range(0, m_year.lastDay);
        const QDate day = QDate(m_year.year, 1, 1).addDays(dayOfYear);
        // The hour is 9 plus 0 to 8 and the minute random, stored as "yyyy-MM-dd HH:mm:ss"; the
        // same text is reused as the waybill date.
        const std::string when = QDateTime(day, QTime(9 + random.range(0, 8), random.range(0, 59)))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toStdString();
        const bool sale = direction == 'C';
        // Purchases always carry 35; sales pick one of 0, 10, 15 or 25.
        const double discount = sale ? random.pick(std::vector<int>{0, 10, 15, 25}) : 35;
        // A second discount of 5 applies to about three in ten sales and never to purchases.
        const double second = sale && random.chance(0.3) ? 5 : 0;
        // Example: price 1000, discount 15, second 5 gives 1000 * 0.85 * 0.95 = 807.5.
        const double net = money(price * (1 - discount / 100) * (1 - second / 100));
        // Type 'J' lines get a waybill number (the document number plus "I"), its date and
        // STHAR_BGTIP "I"; the others leave both empty and get "F".
        const bool waybill = type == 'J';
        char number[32];
        // F for sales or A for purchases, then a two-digit year and a six-digit counter. Sales and
        // purchases share the counter, so the third line of 2025 is "F25000003" or "A25000003",
        // never both.
        std::snprintf(number, sizeof number, "%c%02d%06d", sale ? 'F' : 'A', m_year.year % 100,
                      ++m_number);
        // About three in ten purchases get a currency price of price / 35.10 rounded to cents and
        // STHAR_DOVTIP 2; every other line writes 0 in both.
        const bool imported = !sale && random.chance(0.3);
        // Values follow the constructor's column order. Sales take 1 to 12 units and purchases 10
        // to 60. Purchases have no account and use "320.01.001". STHAR_SATISK holds the discount
        // divided by 100000. Half of the sales get an order number of "S" plus the document number
        // without its first letter, so F25000003 gives S25000003.
        m_insert.text(code)
            .text(number)
            .real(sale ? random.range(1, 12) : random.range(10, 60))
            .text(std::string(1, direction))
            .text(when)
            .text(waybill ? std::string(number) + "I" : std::string())
            .text(waybill ? when : std::string())
            .integer(random.chance(0.9) ? 0 : 1)
            .integer(random.range(1, 3))
            .real(net)
            .real(price)
            .text(account ? account->code : "320.01.001")
            .real(discount / 100000)
            .real(sale && random.chance(0.1) ? 1 : 0)
            .real(20)
            .real(0)
            .text(sale ? "1" : "2")
            .real(imported ? money(price / 35.10) : 0)
            .integer(imported ? 2 : 0)
            .real(second)
            .real(price)
            .text(std::string(1, type))
            .integer(sale ? random.pick(std::vector<int>{30, 60, 90}) : 0)
            .real(0)
            .real(0)
            .text(waybill ? "I" : "F")
            .text(sale && random.chance(0.5) ? "S" + std::string(number + 1) : std::string())
            .text(account ? account->code : "320.01.001")
            .text(sale ? "S" : "")
            .real(0)
            .text(account ? account->representative : "")
            .row();
    }

private:
    DemoContext &m_context;
    YearTable m_year;
    BulkInsert m_insert;
    // Pre-incremented before use, so the first number is 1.
    int m_number = 0;
};

// Writes one to two purchases and three to eight sales. Four times in ten it adds a stock-neutral
// 'N' line to the first account. All lines use the given code, which may be a previous code rather
// than the product's own.
void writeProductMovements(MovementWriter &writer, DemoContext &context, const DemoProduct &product,
                           const std::string &code)
{
    DemoRandom &random = context.random;
    // Sales go to at most the first twelve accounts; the caller returns early when there are none,
    // so the modulo below never divides by zero.
    const size_t accounts = std::min<size_t>(12, context.accounts.size());
    for (int g = random.range(1, 2); g > 0; --g)
        writer.write(code, product.price, 'G', nullptr, 'H');
    for (int c = random.range(3, 8); c > 0; --c) {
        // The first account (the demo dealer) buys most products.
        const size_t a = random.chance(0.4) ? 0 : size_t(random.next() % accounts);
        // Three in ten sales are waybill ('J') lines, the rest ordinary ('H').
        writer.write(code, product.price, 'C', &context.accounts[a],
                     random.chance(0.3) ? 'J' : 'H');
    }
    if (random.chance(0.4))
        writer.write(code, product.price, 'C', &context.accounts[0], 'N');
}

} // namespace

// Returns the number of look-alike products written (two). With no accounts it returns 0 and
// writes nothing.
int writeStockMovements(DemoContext &context)
{
    if (context.accounts.empty())
        return 0;
    const int thisYear = context.today.year();
    // The active table covers this year up to two less than today's day of the year, never below
    // 0: on day 10 the limit is 8. The archive covers last year up to day 360.
    const YearTable years[] = {
        {"TBLSTHAR_AKTIF", thisYear, std::max(0, context.today.dayOfYear() - 2)},
        {"TBLSTHAR_ARSIV", thisYear - 1, 360},
    };
    // One row per year table, pairing YIL with the table's name in SIRKET.
    BulkInsert table(context.order, "TB_STOKTABLO", {"YIL", "SIRKET"});
    for (const YearTable &year : years)
        table.integer(year.year).text(year.table).row();

    // Movements go to the sample products and to the first product of each type.
    std::vector<DemoProduct> products = context.sampleProducts;
    for (const auto &[type, product] : context.firstOfType)
        products.push_back(product);

    // Two products whose codes differ only where one has '_': a code taken as a pattern
    // would find the other's movements too.
    const Brand &brand = brands().front();
    BulkInsert product(context.order, "tb_stoksabit",
                       {"STOK_KODU", "STOK_ADI", "MARKA", "LISTE_FIAT", "ARAMA_METNI"});
    BulkInsert stock(context.order, "tb_stokdepo",
                     {"STOK_KODU", "DEPO_KODU", "BAKIYE", "KRITIK", "YOLDAKI", "MALKABUL"});
    // In a LIKE pattern '_' matches any single character, so "KST_1001" used as a pattern also
    // matches "KSTX1001". Only KST_1001 has stock (24 in warehouse 1), which tells the two apart
    // in results.
    const std::vector<DemoProduct> lookAlikes = {{"KST_1001", 420, 20}, {"KSTX1001", 380, 20}};
    for (const DemoProduct &p : lookAlikes) {
        const std::string name = p.code == "KST_1001" ? "MOTOR YAĞI 10W-40 1 LT"
                                                      : "MOTOR YAĞI 10W-40 1 LT (ESKİ AMBALAJ)";
        product.text(p.code)
            .text(name)
            .text(brand.name)
            .real(p.price)
            .text(productSearchTextUtf8(p.code, name, "", brand.name, ""))
            .row();
        // Both get a critical level of 5 and nothing on the way or in receipt.
        stock.text(p.code)
            .integer(1)
            .real(p.code == "KST_1001" ? 24 : 0)
            .real(5)
            .real(0)
            .real(0)
            .row();
        // Adding them to products gives both codes movements in every year table.
        products.push_back(p);
    }

    // Previous codes: a few products were renamed; their archived movements carry the old code.
    std::vector<std::pair<DemoProduct, std::string>> renamed;
    // Types missing from firstOfType are skipped, so fewer than three products may be renamed.
    for (const char *type : {"YAĞ FİLTRESİ", "FREN BALATASI", "AMORTİSÖR"}) {
        const auto found = context.firstOfType.find(type);
        if (found == context.firstOfType.end())
            continue;
        // The old code is "ESK-" plus everything after the first '-': "BSC-1234" becomes
        // "ESK-1234". With no '-', find returns npos, npos + 1 wraps to 0, and the whole code
        // follows "ESK-".
        const std::string previous =
            "ESK-" + found->second.code.substr(found->second.code.find('-') + 1);
        // Records the previous code in ONCEKI_KOD of the renamed product's catalogue row.
        exec(context.order, "UPDATE tb_stoksabit SET ONCEKI_KOD = '" + previous +
                                "' WHERE STOK_KODU = '" + found->second.code + "'");
        renamed.emplace_back(found->second, previous);
    }

    // A new writer per year, so document numbers restart at 1 in each table.
    for (const YearTable &year : years) {
        MovementWriter writer(context, year);
        for (const DemoProduct &p : products)
            writeProductMovements(writer, context, p, p.code);
        // Old codes appear only in the archive year, so renamed products have archive movements
        // under both codes and this year's movements under the current code alone.
        if (year.year != thisYear) {
            for (const auto &[p, previous] : renamed)
                writeProductMovements(writer, context, p, previous);
        }
    }
    return int(lookAlikes.size());
}

// Each row pairs a word in d_kelime with a comma-separated list of its misspellings in y_kelime,
// all in upper case without Turkish letters.
void writeWordCorrections(DemoContext &context)
{
    exec(context.order, R"(
INSERT INTO tb_robot (d_kelime, y_kelime) VALUES
    ('BALATA', 'BALETA, PALATA, BALATE'),
    ('AMORTISOR', 'AMORTIZOR, AMORTSOR, AMARTISOR'),
    ('FILTRE', 'FITRE, FLTRE, FILITRE'),
    ('DEBRIYAJ', 'DEBRIYAS, DEBIRYAJ, DEBRAJ'),
    ('BUJI', 'BUJIH, BUCI'),
    ('RULMAN', 'RULMANN, RULMEN');
)");
}

} // namespace server::demo
