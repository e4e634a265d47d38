// Earlier orders of the order database (tb_siparis, tb_siparisdetay) in every state, the ERP
// order that the transferred one became, and open baskets written by representatives. Fixed
// data without random numbers, so the rest of the demo stays as it was; the products are the
// first filters of the catalogue, so that a search for "filtre" shows the open-order question.

#include "bulkinsert.h"
#include "democontext.h"

#include <cmath>

namespace server::demo {

namespace {

// One line of a PreviousOrder; writeOrders writes it to tb_siparisdetay and, when the order is
// transferred, to TBLSIPATRA as well.
struct OrderLine
{
    // Taken modulo the size of the list from orderProducts, so an index past its end wraps round
    // instead of reading out of range.
    int product; // index into the order's product list
    double quantity;
    // Compared with quantity: an ERP line whose delivered amount reaches the quantity is written
    // closed ("K"), otherwise open ("H"); in order 1001, 2 of 6 stays open and 5 of 5 is closed.
    double delivered; // in the ERP order, when the order was transferred
    const char *note;
};

// One fixed order; writeOrders turns each into a header row, its line rows and, when the state is
// "E", an ERP order with lines.
struct PreviousOrder
{
    // Stored as siparis_no and turned into the ERP number by erpNumber.
    int number;
    // An index past the end of context.accounts makes writeOrders skip the whole order.
    int account; // index into context.accounts
    // Days relative to today given to context.day; the approval date and the ERP order date use
    // the day after.
    int dayOffset;
    int hour;
    const char *representative; // login code; empty for the dealer himself
    // Only "E" yields an ERP order; "E" and "S" both get an approval date, and "S" always records
    // MERKEZ as approver whatever approver holds.
    const char *state;          // onaylanmis: 'H', 'E', 'X', 'S'
    const char *approver;       // muhasebe_onay 'E' by this user when not empty
    const char *note;
    // Written unchanged to HATAACK; the orders in state "X" are the ones that carry a text.
    const char *error; // HATAACK of a failed transfer
    std::vector<OrderLine> lines;
    // A lock: who locked it (empty: not locked), the password and the reason.
    const char *locker = "";
    // Written to kilit_sifre; kilitli depends only on locker, not on the password or reason.
    const char *lockPassword = "";
    const char *lockReason = "";
};

// Percent taken off each list price for the net price, and stored as isk1 on every line.
constexpr double discount = 10;

// Rounds to cents: 7.456 becomes 745.6, rounds to 746 and returns 7.46.
double money(double value)
{
    return std::round(value * 100) / 100;
}

// "S" plus fourteen digits: eight zeros, then 950000 + number - 1000, so order 1001 becomes
// S00000000950001; numbers from 1000 to 50999 keep that part at six digits.
std::string erpNumber(int orderNumber)
{
    return "S" + std::string(14 - 6, '0') + std::to_string(950000 + orderNumber - 1000);
}

// The first filters of the catalogue, then other sample products; never empty when the
// catalogue has a sample.
std::vector<DemoProduct> orderProducts(const DemoContext &context)
{
    std::vector<DemoProduct> products;
    static const char *const kinds[] = {"YAĞ FİLTRESİ", "HAVA FİLTRESİ", "POLEN FİLTRESİ",
                                         "YAKIT FİLTRESİ"};
    // Only kinds found in firstOfType are added, so with a kind missing the later products move up
    // and the indexes in previousOrders point at other products.
    for (const char *kind : kinds) {
        const auto found = context.firstOfType.find(kind);
        if (found != context.firstOfType.end())
            products.push_back(found->second);
    }
    const std::vector<DemoProduct> &samples = context.sampleProducts;
    // Fills up to eight entries from samples 1, 4, 7, ... taken modulo the sample count, so a
    // short sample list repeats entries; with no samples the list holds only the filters found.
    for (size_t i = 1; products.size() < 8 && !samples.empty(); i += 3)
        products.push_back(samples[i % samples.size()]);
    return products;
}

// Function-local static: built on the first call and returned by reference afterwards.
const std::vector<PreviousOrder> &previousOrders()
{
    // Products: 0 oil filter, 1 air filter, 2 pollen filter, 3 fuel filter, 4.. others.
    static const std::vector<PreviousOrder> orders = {
        {1001, 0, -12, 10, "", "E", "MERKEZ", "Hafta içi teslim rica ederiz.", "",
         {{1, 6, 2, ""}, {2, 3, 0, ""}, {3, 5, 5, ""}, {4, 2, 2, ""}}},
        {1002, 0, -2, 16, "", "H", "", "", "", {{0, 4, 0, "Acil"}, {5, 1, 0, ""}}},
        {1003, 0, 0, 9, "PLS01", "H", "MERKEZ", "Ziyarette alındı.", "",
         {{1, 2, 0, ""}, {6, 10, 0, ""}}},
        {1004, 0, -20, 11, "", "S", "", "", "", {{0, 10, 0, ""}}},
        {1005, 0, -5, 14, "", "X", "", "", "Stok kartı kilitli, belge kaydedilemedi.",
         {{2, 1, 0, ""}}},
        {1006, 1, -1, 15, "", "H", "", "", "", {{0, 3, 0, ""}, {4, 1, 0, ""}}},
        {1007, 2, -3, 10, "PLS02", "H", "", "", "", {{3, 8, 0, ""}, {6, 2, 0, ""}},
         "MERKEZ", "kilit1", "Cari bakiyesi limit üstünde, tahsilat bekleniyor."},
        {1008, 1, -1, 17, "", "X", "", "Kargo ile gönderiniz.",
         "Cari kartta vergi numarası eksik, sipariş aktarılamadı.", {{5, 4, 0, ""}}},
        {1009, 3, 0, 11, "", "H", "", "", "", {{2, 6, 0, ""}, {7, 1, 0, ""}},
         "MERKEZ", "fiyat", "Fiyat teyidi için müşteri aranacak."},
    };
    return orders;
}

// For each order the line rows are written while the totals are summed, then the header row with
// those totals, then the ERP header; ERP lines go out in the same line loop.
void writeOrders(DemoContext &context, const std::vector<DemoProduct> &products)
{
    // Each row must supply values in the count and order of this column list.
    BulkInsert header(context.order, "tb_siparis",
                      {"siparis_no", "cari_kodu", "kayit_carikodu", "kayit_tarih", "tarih",
                       "plasiyermi", "plasiyer_kodu", "kosul_kodu", "siparis_not", "brut_toplam",
                       "iskonto", "kdv", "genel_toplam", "SEVKTIPI", "SEVKFIRMA", "SUBE_KODU",
                       "DEPO_KODU", "onaylanmis", "muhasebe_onay", "onaylayan", "onay_tarih",
                       "aktaran", "entegre", "entegre_no", "siparis_yanit", "HATAACK", "kilitli",
                       "kilit_sifre", "kilit_aciklama", "kilit_kullanici"});
    BulkInsert line(context.order, "tb_siparisdetay",
                    {"siparis_no", "kayit_tarih", "stok_kodu", "miktar", "brutfiyat", "netfiyat",
                     "liste_fiat", "kdv_orani", "isk1", "cari_kodu", "kosul_kodu", "kayit_id",
                     "gonderen_id", "terminal_no", "sp_not"});
    BulkInsert erpHeader(context.erp, "TBLSIPAMAS",
                         {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                          "PLA_KODU", "BRUTTUTAR", "KDV", "GENELTOPLAM"});
    BulkInsert erpLine(context.erp, "TBLSIPATRA",
                       {"FISNO", "STOK_KODU", "STHAR_TARIH", "STHAR_TESTAR", "STHAR_GCMIK",
                        "STHAR_GCMIK2", "FIRMA_DOVTUT", "STHAR_HTUR", "STHAR_GCKOD",
                        "STHAR_FTIRSIP", "STRA_SIPKONT", "STHAR_BF", "STHAR_NF", "STHAR_KDV",
                        "STHAR_CARIKOD", "STHAR_ACIKLAMA", "KOSULKODU", "STHAR_SATISK"});

    for (const PreviousOrder &order : previousOrders()) {
        if (size_t(order.account) >= context.accounts.size())
            continue;
        const DemoAccount &account = context.accounts[size_t(order.account)];
        // One registration time shared by the header and all of its lines.
        const std::string saved = context.day(order.dayOffset, order.hour, 20);
        // The representative's login when one took the order, otherwise the account code; used as
        // both kayit_id and gonderen_id of every line.
        const std::string writer = *order.representative ? order.representative : account.code;
        const bool transferred = std::string(order.state) == "E";
        const std::string number = erpNumber(order.number);
        double gross = 0;
        double net = 0;
        double vat = 0;
        // ERP line positions restart at 1 for each order and advance only for lines actually
        // written to TBLSIPATRA.
        int position = 0;
        for (const OrderLine &l : order.lines) {
            const DemoProduct &product = products[size_t(l.product) % products.size()];
            const double netPrice = money(product.price * (1 - discount / 100));
            // Gross uses the unrounded list price while net and VAT use the rounded net price.
            // With price 100, VAT 20 and quantity 2: gross 200, net 180, VAT 36, and the header
            // reads 200, 20, 36 and 216.
            gross += product.price * l.quantity;
            net += netPrice * l.quantity;
            vat += netPrice * l.quantity * product.kdv / 100;
            line.integer(order.number)
                .text(saved)
                .text(product.code)
                .real(l.quantity)
                .real(product.price)
                .real(netPrice)
                .real(product.price)
                .real(product.kdv)
                .real(discount)
                .text(account.code)
                .text(account.condition)
                .text(writer)
                .text(writer)
                .integer(1)
                .text(l.note)
                .row();
            if (transferred) {
                const bool closed = l.delivered >= l.quantity;
                // Dated the day after the order at 9 with a delivery date three days after it; the
                // ordered quantity is written twice, then the delivered amount.
                erpLine.text(number)
                    .text(product.code)
                    .text(context.day(order.dayOffset + 1, 9))
                    .text(context.day(order.dayOffset + 3))
                    .real(l.quantity)
                    .real(l.quantity)
                    .real(l.delivered)
                    .text(closed ? "K" : "H")
                    .text("C")
                    .text("6")
                    .integer(++position)
                    .real(product.price)
                    .real(netPrice)
                    .real(product.kdv)
                    .text(account.code)
                    .text(account.code)
                    .text(account.condition)
                    .real(discount / 100000)
                    .row();
            }
        }
        // Rounded once after summing, and the same value feeds both kdv and the grand total so
        // they add up.
        vat = money(vat);
        // Written after the lines because its totals come from them; odd order numbers get ARAS
        // KARGO, even ones YURTİÇİ KARGO.
        header.integer(order.number)
            .text(account.code)
            .text(account.code)
            .text(saved)
            .text(context.day(order.dayOffset))
            .text(*order.representative ? "E" : "H")
            .text(order.representative)
            .text(account.condition)
            .text(order.note)
            .real(money(gross))
            .real(money(gross - net))
            .real(vat)
            .real(money(net) + vat)
            .text("N")
            .text(order.number % 2 ? "ARAS KARGO" : "YURTİÇİ KARGO")
            .integer(0)
            .integer(1);
        const std::string state = order.state;
        // onaylanmis, then muhasebe_onay "E" when approver is set, then onaylayan.
        header.text(state)
            .text(*order.approver ? "E" : "H")
            .text(state == "S" ? "MERKEZ" : order.approver);
        // onay_tarih is set only for "E" and "S"; other states store NULL.
        if (state == "E" || state == "S")
            header.text(context.day(order.dayOffset + 1, 9));
        else
            header.null();
        // The transfer columns are filled only for a transferred order; entegre_no holds the same
        // number that keys its TBLSIPAMAS and TBLSIPATRA rows.
        header.text(transferred ? "MERKEZ" : "")
            .text(transferred ? "E" : "H")
            .text(transferred ? number : "")
            .text(transferred ? "Siparişiniz yarın sevk edilecektir." : "")
            .text(order.error)
            .text(*order.locker ? "E" : "H")
            .text(order.lockPassword)
            .text(order.lockReason)
            .text(order.locker)
            .row();
        // The ERP header stores the net sum as BRUTTUTAR and is dated like the approval, the day
        // after the order at 9.
        if (transferred) {
            erpHeader.integer(0)
                .text("6")
                .text(number)
                .text(account.code)
                .text(context.day(order.dayOffset + 1, 9))
                .integer(2)
                .text(account.representative)
                .real(money(net))
                .real(vat)
                .real(money(net) + vat)
                .row();
        }
    }
}

// A basket that representative PLS01 and one that PLS02 left open, each for the first account
// they serve that has no demo basket yet (the baskets of demoorders.cpp cover the first six).
void writeRepresentativeBaskets(DemoContext &context, const std::vector<DemoProduct> &products)
{
    // Each basket row must supply values in this column order.
    BulkInsert basket(context.order, "tb_sepet",
                      {"cari_kodu", "stok_kodu", "miktar", "plasiyermi", "plasiyer_kodu",
                       "terminal_no", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT",
                       "kayit_zamani"});
    // Counts baskets written; it shifts the products and the hour of the next basket and grows
    // only when a basket is actually written.
    int written = 0;
    for (const std::string representative : {"01", "02"}) {
        // Scans from index 6 and stops at the first matching account, so each representative gets
        // at most one basket; with no match none is written and written stays unchanged.
        for (size_t a = 6; a < context.accounts.size(); ++a) {
            const DemoAccount &account = context.accounts[a];
            if (account.representative != representative)
                continue;
            const std::string login = "PLS" + representative;
            // Three lines with quantities 2, 3 and 4; only the second gets cep_isk 3 and only the
            // first a note.
            for (int l = 0; l < 3; ++l) {
                // The first basket takes products 0, 2 and 4, the second 1, 3 and 5, each modulo
                // the product count.
                const DemoProduct &product = products[size_t(written + l * 2) % products.size()];
                // Saved yesterday at hour 11 + written, minutes 0, 5 and 10 for the three lines.
                basket.text(account.code)
                    .text(product.code)
                    .real(2 + l)
                    .text("E")
                    .text(login)
                    .integer(1)
                    .real(l == 1 ? 3 : 0)
                    .text(login)
                    .text(l == 0 ? "Ziyarette eklendi" : "")
                    .real(0)
                    .text(context.day(-1, 11 + written, l * 5))
                    .row();
            }
            ++written;
            break;
        }
    }
}

} // namespace

// Both writers take product indexes modulo the product count, so they must not run on an empty
// list.
void writePreviousOrders(DemoContext &context)
{
    const std::vector<DemoProduct> products = orderProducts(context);
    // No products would mean a modulo by zero; no accounts leaves nothing to attach orders or
    // baskets to.
    if (products.empty() || context.accounts.empty())
        return;
    writeOrders(context, products);
    writeRepresentativeBaskets(context, products);
}

} // namespace server::demo
