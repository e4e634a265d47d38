// What the search page shows beyond the catalogue itself: the catalogue sites and last year's
// customer orders, so that the purchase marker has every combination of this year, last year
// and the basket. Drawn from a random sequence of its own, so the rest of the demo stays as it
// was.

#include "bulkinsert.h"
#include "democontext.h"

#include <cmath>
#include <cstdio>

namespace server::demo {

namespace {

std::string orderNumber(int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "S%014d", number);
    return text;
}

struct OrderWriter
{
    explicit OrderWriter(DemoContext &context)
        : context(context)
        , header(context.erp, "TBLSIPAMAS",
                 {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI", "PLA_KODU",
                  "BRUTTUTAR", "KDV", "GENELTOPLAM"})
        , line(context.erp, "TBLSIPATRA",
               {"FISNO", "STOK_KODU", "STHAR_TARIH", "STHAR_TESTAR", "STHAR_GCMIK", "STHAR_GCMIK2",
                "FIRMA_DOVTUT", "STHAR_HTUR", "STHAR_GCKOD", "STHAR_FTIRSIP", "STRA_SIPKONT",
                "STHAR_BF", "STHAR_NF", "STHAR_KDV", "STHAR_CARIKOD", "STHAR_ACIKLAMA",
                "KOSULKODU"})
    {
    }

    // One customer order of the account with the given products, one of each; delivered in
    // full (closed) unless `open`.
    void write(const DemoAccount &account, const std::string &date,
               const std::vector<DemoProduct> &products, bool open)
    {
        const std::string number = orderNumber(++lastNumber);
        double gross = 0;
        int position = 0;
        for (const DemoProduct &product : products) {
            const double quantity = 2;
            const double net = std::round(product.price * 90) / 100;
            gross += net * quantity;
            line.text(number)
                .text(product.code)
                .text(date)
                .text(date)
                .real(quantity)
                .real(quantity)
                .real(open ? 0 : quantity)
                .text(open ? "H" : "K")
                .text("C")
                .text("6")
                .integer(++position)
                .real(product.price)
                .real(net)
                .real(product.kdv)
                .text(account.code)
                .text(account.code)
                .text(account.condition)
                .row();
        }
        const double rounded = std::round(gross * 100) / 100;
        header.integer(0)
            .text("6")
            .text(number)
            .text(account.code)
            .text(date)
            .integer(2)
            .text(account.representative)
            .real(rounded)
            .real(std::round(rounded * 20) / 100)
            .real(std::round(rounded * 120) / 100)
            .row();
    }

    DemoContext &context;
    BulkInsert header;
    BulkInsert line;
    int lastNumber = 900000;
};

} // namespace

void writeSearchExtras(DemoContext &context)
{
    exec(context.order, R"(
INSERT INTO TB_KATALOG (katalogisim, katalogadres, SIRA, AKTIF) VALUES
    ('Kestrava E-Katalog', 'https://katalog.kestrava.example/', 1, 1),
    ('Fren Sistemleri Kataloğu', 'https://katalog.kestrava.example/fren', 2, 1),
    ('Filtre Kataloğu', 'https://katalog.kestrava.example/filtre', 3, 1),
    ('Aydınlatma Kataloğu', 'https://katalog.kestrava.example/aydinlatma', 4, 1),
    ('Eski Katalog 2019', 'https://katalog.kestrava.example/2019', 5, 0);
)");

    const std::vector<DemoProduct> &samples = context.sampleProducts;
    if (samples.size() < 16 || context.accounts.empty())
        return;
    DemoRandom random(0x5EA4C4);
    OrderWriter orders(context);
    const int lastYear = context.today.year() - 1;
    const auto lastYearDay = [&](int dayOfYear) {
        const QDateTime when(QDate(lastYear, 1, 1).addDays(dayOfYear), QTime(10, 30));
        return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    };

    // The first account's basket holds samples 0 and 3 (demoorders.cpp): sample 0 is bought
    // this year and last year and in the basket ("123"), sample 3 last year and in the basket
    // ("23"), sample 9 both years ("12"), sample 12 last year ("2"), sample 15 this year ("1").
    // The account's other orders may add a digit here and there.
    const DemoAccount &first = context.accounts.front();
    orders.write(first, lastYearDay(120), {samples[0], samples[3], samples[9], samples[12]}, false);
    orders.write(first, context.day(0, 8), {samples[0], samples[9], samples[15]}, true);

    // A closed order of last year for the next five accounts.
    for (size_t a = 1; a < std::min<size_t>(6, context.accounts.size()); ++a) {
        std::vector<DemoProduct> products;
        for (int p = 0; p < 3; ++p)
            products.push_back(samples[size_t(random.next() % samples.size())]);
        orders.write(context.accounts[a], lastYearDay(random.range(0, 360)), products, false);
    }
}

} // namespace server::demo
