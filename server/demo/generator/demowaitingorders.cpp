// Orders waiting for the office (onaylanmis 'H') sent the way a dealer or representative sends
// them: ticked basket lines turned into an order by the order procedure, so that the order's
// registering account and its lines' account are filled as in a live installation. They cover
// what the order detail window shows and transfers: two branches, accounts with and without a
// price condition, dealers and representatives, a campaign-coded line ("_K12"), a note of 250
// characters, freight, a margin grade of every kind and an account with more credit than debit.

#include "democontext.h"

#include "platform/db/connection.h"
#include "server/src/standin.h"

#include <algorithm>
#include <cmath>

namespace server::demo {

namespace {

struct WaitingOrder
{
    bool condition;             // an account with a price condition
    const char *representative; // login code; empty for the dealer himself
    int branch;
    double margin; // of every line, in percent: the grade of the order
    bool freight;
    const char *shipping; // SEVKTIPI
    const char *carrier;  // SEVKFIRMA
    bool longNote;
    bool campaignLine;
};

// One order per grade, from "A" (above 30 %) down to "H" (a purchase above the net).
const WaitingOrder waitingOrders[] = {
    {false, "", 0, 34, true, "N", "ARAS KARGO", true, true},
    {true, "PLS01", 1, 28, false, "A", "YURTİÇİ KARGO", false, false},
    {true, "", 0, 22, false, "N", "MNG KARGO", false, true},
    {false, "PLS02", 1, 18, true, "A", "", false, false},
    {false, "", 1, 12, false, "N", "ARAS KARGO", false, false},
    {true, "PLS01", 0, 8, false, "N", "", false, false},
    {false, "", 0, 3, false, "A", "SÜRAT KARGO", false, false},
    {false, "PLS02", 1, -10, true, "N", "YURTİÇİ KARGO", false, false},
};

QString longNote()
{
    QString note = QStringLiteral(
        "Sipariş kampanya kapsamındadır; ürünler tek koli halinde, faturası ile birlikte "
        "gönderilmelidir. Teslimat hafta içi 09:00-17:00 arasında yapılabilir, cumartesi "
        "depomuz kapalıdır. Eksik ürün olursa kalanları bekletmeden gönderin, bakiyesini "
        "sonraki siparişle kapatırız. Koli üzerine sipariş numarası yazılsın.");
    while (note.size() < 250)
        note += QLatin1Char('.');
    return note.left(250);
}

// The account of the kind the order needs, served by the representative when one sends it;
// the accounts from the thirteenth on have no ERP orders of the demo.
const DemoAccount *account(const std::vector<DemoAccount> &accounts, const WaitingOrder &order,
                           std::vector<std::string> &used)
{
    const std::string representative =
        *order.representative ? std::string(order.representative).substr(3) : std::string();
    for (size_t a = 12; a < accounts.size(); ++a) {
        const DemoAccount &candidate = accounts[a];
        if (candidate.condition.empty() == order.condition)
            continue;
        if (!representative.empty() && candidate.representative != representative)
            continue;
        if (std::find(used.begin(), used.end(), candidate.code) != used.end())
            continue;
        used.push_back(candidate.code);
        return &candidate;
    }
    return nullptr;
}

} // namespace

void writeWaitingOrders(const db::ConnectionSettings &settings,
                        const std::vector<DemoAccount> &accounts)
{
    server::install();
    db::ConnectionSettings orderSettings = settings;
    orderSettings.erpCompany = false;
    db::Connection db(orderSettings, QStringLiteral("demo-waiting-orders"));
    db.open();
    const db::ResultSet products = db.query(QStringLiteral(
        "SELECT STOK_KODU, ALIS_FIAT1 FROM tb_stoksabit WHERE ALIS_FIAT1 > 0 AND STOK_KODU IN "
        "(SELECT STOK_KODU FROM TBLSTSABIT) ORDER BY STOK_KODU LIMIT 12"));
    if (products.isEmpty())
        return;

    std::vector<std::string> used;
    QString creditAccount;
    int first = 0;
    for (const WaitingOrder &order : waitingOrders) {
        const DemoAccount *a = account(accounts, order, used);
        if (!a)
            continue;
        const QString code = QString::fromStdString(a->code);
        if (creditAccount.isEmpty() && !order.condition)
            creditAccount = code;
        const bool byRepresentative = *order.representative;
        const QString representative = QString::fromLatin1(order.representative);
        // Two or three lines at a special price that leaves the order's margin over the
        // purchase price.
        const int lines = 2 + first % 2;
        for (int l = 0; l < lines; ++l) {
            const int row = (first + l) % products.rowCount();
            const double purchase = products.value(row, 1).toDouble();
            const double price = std::round(purchase / (1 - order.margin / 100) * 100) / 100;
            db.execute(
                QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                               "plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, "
                               "sp_onay) VALUES (:C, :S, :M, :PM, :PK, 12, 0, :K, :N, :F, 1)"),
                {{QStringLiteral("C"), code},
                 {QStringLiteral("S"), products.value(row, 0)},
                 {QStringLiteral("M"), 1 + (first + l) % 4},
                 {QStringLiteral("PM"),
                  byRepresentative ? QStringLiteral("E") : QStringLiteral("H")},
                 {QStringLiteral("PK"), representative},
                 {QStringLiteral("K"), byRepresentative ? representative : code},
                 {QStringLiteral("N"), l == 0 ? QStringLiteral("Raf etiketi ile") : QString()},
                 {QStringLiteral("F"), price}});
        }
        db.query(QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,"
                                ":TERMINALNO,:TUMU,:SIPARISNOT,:SEVKTIPI,:SEVKFIRMA,:GONDERENID,"
                                ":NAKLIYE,:SUBEKODU,:DEPOKODU"),
                 {{QStringLiteral("CARIKOD"), code},
                  {QStringLiteral("PLASIYERMI"),
                   byRepresentative ? QStringLiteral("E") : QStringLiteral("H")},
                  {QStringLiteral("PLASIYERKODU"), representative},
                  {QStringLiteral("TERMINALNO"), 12},
                  {QStringLiteral("TUMU"), 0},
                  {QStringLiteral("SIPARISNOT"),
                   order.longNote ? longNote() : QStringLiteral("Sevkiyatı teyit ediniz.")},
                  {QStringLiteral("SEVKTIPI"), QString::fromLatin1(order.shipping)},
                  {QStringLiteral("SEVKFIRMA"), QString::fromUtf8(order.carrier)},
                  {QStringLiteral("GONDERENID"), byRepresentative ? representative : code},
                  {QStringLiteral("NAKLIYE"), order.freight ? 1 : 0},
                  {QStringLiteral("SUBEKODU"), QString::number(order.branch)},
                  {QStringLiteral("DEPOKODU"), 1}});
        if (order.campaignLine) {
            // The first line carries the campaign code the way the order screen writes it; the
            // ERP knows it under the product's own code.
            db.execute(QStringLiteral(
                "UPDATE tb_siparisdetay SET stok_kodu = stok_kodu || '_K12' WHERE inckeyno = "
                "(SELECT MIN(inckeyno) FROM tb_siparisdetay WHERE siparis_no = (SELECT "
                "MAX(siparis_no) FROM tb_siparis))"));
        }
        ++first;
    }
    if (creditAccount.isEmpty())
        return;
    // One account paid in advance: more credit than debit.
    db::ConnectionSettings erpSettings = settings;
    erpSettings.erpCompany = true;
    db::Connection erp(erpSettings, QStringLiteral("demo-waiting-orders-erp"));
    erp.open();
    erp.execute(
        QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, "
                       "HAREKET_TURU, BORC, ALACAK) SELECT :C, datetime('now', 'localtime', "
                       "'-3 days'), date('now', 'localtime', '-3 days'), 'T00000000099001', "
                       "'Avans tahsilatı', 'D', 0, COALESCE(SUM(BORC), 0) - COALESCE(SUM(ALACAK), "
                       "0) + 15000 FROM TBLCAHAR WHERE CARI_KOD = :C"),
        {{QStringLiteral("C"), creditAccount}});
}

} // namespace server::demo
