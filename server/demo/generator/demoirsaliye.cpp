// What the ERP bridge and the waybill window work on: the ERP's own stock card and balances
// (alike the catalogue's at generation), its company, user and branch parameters, condition
// discounts and payment days, customer orders in two branches with every kind of line the
// open-line fetch must show or leave out, the extra explanations of an order, balance
// decisions and the order lines waiting for shipment.

#include "bulkinsert.h"
#include "democontext.h"

#include "server/src/sqlitehandle.h"

#include <QCryptographicHash>

#include <cmath>
#include <cstdio>

namespace server::demo {

namespace {

std::string sha256(const std::string &text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string orderNumber(int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "S%014d", number);
    return text;
}

// Copies the catalogue's stock card and balances into the ERP's.
void copyStock(DemoContext &context)
{
    BulkInsert card(context.erp, "TBLSTSABIT",
                    {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "GRUP_KODU", "KULL1S", "OLCU_BR1",
                     "SATIS_FIAT1", "KDV_ORANI"});
    Statement products(context.order,
                       QStringLiteral("SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, RAF_KODU, "
                                      "OLCU_BR1, LISTE_FIAT, KDV_ORANI FROM tb_stoksabit"));
    while (products.step()) {
        for (int column = 0; column < 6; ++column)
            card.text(columnValue(products.get(), column).toString().toStdString());
        card.real(columnValue(products.get(), 6).toDouble())
            .real(columnValue(products.get(), 7).toDouble())
            .row();
    }
    BulkInsert balance(context.erp, "TBLSTOKDEPO", {"STOK_KODU", "DEPO_KODU", "BAKIYE"});
    Statement balances(context.order,
                       QStringLiteral("SELECT STOK_KODU, DEPO_KODU, BAKIYE FROM tb_stokdepo"));
    while (balances.step()) {
        balance.text(columnValue(balances.get(), 0).toString().toStdString())
            .integer(columnValue(balances.get(), 1).toInt())
            .real(columnValue(balances.get(), 2).toDouble())
            .row();
    }
}

// The account's payment days and the condition discounts as the ERP keeps them.
void copyConditions(DemoContext &context)
{
    Statement accounts(context.order, QStringLiteral("SELECT CARI_KOD, VADE FROM tb_carisabit"));
    Statement update(context.erp,
                     QStringLiteral("UPDATE TBLCASABIT SET VADE_GUNU = ?2 WHERE CARI_KOD = ?1"));
    while (accounts.step()) {
        update.bind(1, columnValue(accounts.get(), 0));
        update.bind(2, columnValue(accounts.get(), 1));
        update.step();
        update.reset();
    }
    BulkInsert discount(context.erp, "TBLKOSULISK", {"KOSULKODU", "GRUP_KODU", "ISK1"});
    Statement conditions(context.order,
                         QStringLiteral("SELECT KOSUL_KODU, MARKA, ISK4 FROM tb_kosuliskonto"));
    while (conditions.step()) {
        discount.text(columnValue(conditions.get(), 0).toString().toStdString())
            .text(columnValue(conditions.get(), 1).toString().toStdString())
            .real(columnValue(conditions.get(), 2).toDouble())
            .row();
    }
}

struct ErpLine
{
    std::string product;
    double price = 0;
    double quantity = 0;
    double delivered = 0;
    int lYedek9 = 0;
    const char *cYedek6 = nullptr;
};

class OrderWriter
{
public:
    explicit OrderWriter(DemoContext &context)
        : m_context(context)
        , m_header(context.erp, "TBLSIPAMAS",
                   {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                    "UPDATE_KODU", "ACIKLAMA", "PLA_KODU", "KOSULKODU"})
        , m_line(context.erp, "TBLSIPATRA",
                 {"FISNO",        "STOK_KODU",    "SUBE_KODU",     "DEPO_KODU",
                  "STHAR_TARIH",  "STHAR_TESTAR", "STHAR_GCMIK",   "STHAR_GCMIK2",
                  "FIRMA_DOVTUT", "STHAR_HTUR",   "STHAR_GCKOD",   "STHAR_FTIRSIP",
                  "L_YEDEK9",     "C_YEDEK6",     "STRA_SIPKONT",  "STHAR_BF",
                  "STHAR_NF",     "STHAR_KDV",    "STHAR_CARIKOD", "STHAR_ACIKLAMA",
                  "KOSULKODU",    "STHAR_SATISK", "STHAR_SATISK2", "EKALAN1",
                  "VADE_TARIHI",  "STHAR_ODEGUN"})
    {
    }

    void write(const DemoAccount &account, const std::string &number, int branch, int dayOffset,
               const std::vector<ErpLine> &lines, int type = 2, const char *updateCode = "",
               const std::string &note = std::string())
    {
        m_header.integer(branch)
            .text("6")
            .text(number)
            .text(account.code)
            .text(m_context.day(dayOffset, 11))
            .integer(type)
            .text(updateCode)
            .text(note)
            .text(account.representative)
            .text(account.condition)
            .row();
        int key = 0;
        for (const ErpLine &l : lines) {
            ++key;
            const double discount1 = 10;
            const double discount2 = key % 2 ? 5 : 0;
            const double net = l.price * (1 - discount1 / 100) * (1 - discount2 / 100);
            m_line.text(number)
                .text(l.product)
                .integer(branch)
                .integer(1)
                .text(m_context.day(dayOffset, 11))
                .text(m_context.day(dayOffset + 5))
                .real(l.quantity)
                .real(l.quantity)
                .real(l.delivered)
                .text("H")
                .text("C")
                .text("6")
                .integer(l.lYedek9);
            if (l.cYedek6)
                m_line.text(l.cYedek6);
            else
                m_line.null();
            m_line.integer(key)
                .real(l.price)
                .real(std::round(net * 100) / 100)
                .real(20)
                .text(account.code)
                .text(account.code)
                .text(account.condition)
                .real(discount1 / 100000)
                .real(discount2)
                .text(key == 1 ? "Raf arkası" : "")
                .text(m_context.day(dayOffset + 60))
                .integer(60)
                .row();
        }
    }

private:
    DemoContext &m_context;
    BulkInsert m_header;
    BulkInsert m_line;
};

// Products of the catalogue with a price and a stock balance in the main warehouse in the range
// (the balance as the line's quantity), by stock code.
std::vector<ErpLine> stocked(DemoContext &context, double low, double high)
{
    Statement statement(context.order,
                        QStringLiteral("SELECT d.STOK_KODU, s.LISTE_FIAT, d.BAKIYE "
                                       "FROM tb_stokdepo d JOIN tb_stoksabit s "
                                       "ON s.STOK_KODU = d.STOK_KODU WHERE d.DEPO_KODU = 1 "
                                       "AND d.BAKIYE >= ?1 AND d.BAKIYE <= ?2 "
                                       "AND s.LISTE_FIAT > 0 ORDER BY d.STOK_KODU LIMIT 200"));
    statement.bind(1, low);
    statement.bind(2, high);
    std::vector<ErpLine> lines;
    while (statement.step()) {
        ErpLine line;
        line.product = columnValue(statement.get(), 0).toString().toStdString();
        line.price = columnValue(statement.get(), 1).toDouble();
        line.quantity = columnValue(statement.get(), 2).toDouble();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

void writeErpDocuments(DemoContext &context)
{
    copyStock(context);
    copyConditions(context);

    // The company, its database login (the settings' default) and the ERP user of the
    // representatives (NETSISADI "NETSIS", no password); branch 0 prices by condition, branch 1
    // has no value (counts as "H"), branch 2 says "H".
    exec(
        context.erp,
        "INSERT INTO TBLSIRKET (SIRKET_ADI, VT_KULLANICI, VT_SIFRE_OZET) VALUES ('KESTRAVA', "
        "'TEMELSET', '" +
            sha256("") +
            "');"
            "INSERT INTO TBLKULLANICI (KULLANICI_ADI, SIFRE_OZET) VALUES ('NETSIS', '" +
            sha256("") +
            "');"
            "INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'E'), (1, NULL), (2, 'H');");
    exec(context.order,
         "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (1, 1, 'İZMİR ŞUBE');");

    if (context.accounts.empty())
        return;
    OrderWriter orders(context);
    // Products with at least 20 in the main warehouse, so that these lines can be delivered.
    const std::vector<ErpLine> plenty = stocked(context, 20, 1e9);
    const std::vector<ErpLine> few = stocked(context, 2, 19);
    const std::vector<ErpLine> none = stocked(context, -1e9, 0);
    if (plenty.empty() || few.empty())
        return;
    const auto sample = [&](size_t i, double quantity, double delivered = 0) {
        ErpLine line = plenty[i % plenty.size()];
        line.quantity = quantity;
        line.delivered = delivered;
        return line;
    };

    // Branch 1: an order of each of the first six accounts, the first line partly delivered.
    for (size_t a = 0; a < 6 && a < context.accounts.size(); ++a) {
        orders.write(context.accounts[a], orderNumber(980001 + int(a)), 1, -int(a) - 3,
                     {sample(a * 3 + 2, 8, 3), sample(a * 3 + 4, 5), sample(a * 3 + 6, 2)});
    }

    // Branch 0, the first account: open more than in stock (delivered up to the stock), no stock
    // at all, the second-unit test (L_YEDEK9 -1), a line marked 'P' and one half delivered.
    const DemoAccount &first = context.accounts.front();
    ErpLine aboveStock = few.front();
    aboveStock.quantity += 5;
    ErpLine noStock = none.empty() ? ErpLine() : none.front();
    noStock.quantity = 3;
    ErpLine secondUnit = sample(9, 4);
    secondUnit.lYedek9 = -1;
    ErpLine marked = sample(10, 6);
    marked.cYedek6 = "P";
    const ErpLine halfDelivered = sample(11, 10, 5);
    std::vector<ErpLine> lines{aboveStock, halfDelivered, secondUnit, marked};
    if (!noStock.product.empty())
        lines.insert(lines.begin() + 1, noStock);
    orders.write(first, orderNumber(981001), 0, -1, lines, 2, "", "WEB-17");
    exec(context.erp,
         "INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4, "
         "ACIK8) VALUES (0, '6', '" +
             orderNumber(981001) + "', '" + first.code +
             "', '2', 'YURTİÇİ KARGO', 'E', 'ACİL SEVKİYAT', "
             "'Depodan hızlı çıkış rica olunur.');");
    // Headers whose lines never list: closed (1) and miscellaneous (3) types, marked updated.
    orders.write(first, orderNumber(981002), 0, -2, {sample(12, 2)}, 1);
    orders.write(first, orderNumber(981003), 0, -2, {sample(13, 2)}, 3);
    orders.write(first, orderNumber(981004), 0, -2, {sample(14, 2)}, 2, "Y");

    // The transferred order 1001 carries the system's order number; its open lines wait for
    // shipment.
    const std::string transferred = orderNumber(950001);
    exec(context.erp,
         "UPDATE TBLSIPAMAS SET ACIKLAMA = '1001' WHERE FATIRS_NO = '" + transferred + "';");
    Statement open(context.erp,
                   QStringLiteral("SELECT STOK_KODU, STHAR_GCMIK - FIRMA_DOVTUT FROM TBLSIPATRA "
                                  "WHERE FISNO = ?1 AND STHAR_HTUR = 'H' "
                                  "AND STHAR_GCMIK > FIRMA_DOVTUT"));
    open.bind(1, QString::fromStdString(transferred));
    BulkInsert waiting(context.order, "tb_siparis_temp", {"siparis_no", "stok_kodu", "miktar"});
    while (open.step()) {
        waiting.integer(1001)
            .text(columnValue(open.get(), 0).toString().toStdString())
            .real(columnValue(open.get(), 1).toDouble())
            .row();
    }

    // Balance decisions of the first account: two open "SEVK", an open "IPTAL", one carried out.
    BulkInsert decision(context.order, "tb_siparisbakiyeislem",
                        {"cari_kod", "islem_tarih", "stok_kodu", "siparis_no", "kalan_miktar",
                         "islem", "durum", "ACIKLAMA", "KAYITID", "TERMINALNO"});
    const auto decide = [&](const ErpLine &line, double open, const char *kind, const char *state,
                            const std::string &number) {
        decision.text(first.code)
            .text(context.day(-1, 15))
            .text(line.product)
            .text(number)
            .real(open)
            .text(kind)
            .text(state)
            .text("")
            .text("MERKEZ")
            .integer(1)
            .row();
    };
    decide(aboveStock, aboveStock.quantity, "SEVK", "A", orderNumber(981001));
    decide(halfDelivered, 5, "SEVK", "A", orderNumber(981001));
    decide(secondUnit, 4, "IPTAL", "A", orderNumber(981001));
    decide(sample(4, 5), 5, "SEVK", "K", orderNumber(980001));
}

} // namespace server::demo
