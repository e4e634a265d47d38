// The stand-in's basket and earlier-order procedures, called with the client's statement texts:
// deleting lines and baskets, an earlier order back into the basket, and the open quantity of a
// product in the account's orders.

#include "server/demo/generator/demogenerator.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include "platform/db/connection.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The cases expect this to delete the account's basket lines: with TUMU true every line of the
// account, whoever wrote it; with TUMU false only the lines whose plasiyermi, representative code
// and terminal match. A null representative code matches a dealer's empty one, and the code
// matches regardless of case.
const QString deleteBasket = QStringLiteral(
    "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU");
// Deletes the one line with this inckeyno, whatever account it belongs to; a key no line holds
// deletes nothing.
const QString deleteLine = QStringLiteral("EXEC ap_SepetDeleteID :KEY");
// Copies the lines of order SIPNO into the basket under the given user fields. Lines of quantity 0
// are skipped, a suffix like "_K1" is cut from the stock code and the line note is kept. The
// copied lines get sp_onay 1 and zero pocket discount and special price, and an existing line of
// the same product stays a separate line.
const QString orderToBasket =
    QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID");
// Answers one row: column 0 is BEKLEYEN plus ACIK. BEKLEYEN is the quantity in the order
// database's orders that are not transferred, deleted or already in the ERP. ACIK is the open
// quantity of the ERP's customer order lines.
const QString openQuantity = QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU");

} // namespace

// Each test function, and each data row of it, gets freshly created databases in its own folder,
// so no row sees another's basket or orders.
class TestBasketProcedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Names the folder after the test function and data tag; tests without data get an empty tag,
    // e.g. "unknownOrderAddsNothing_".
    void init();
    // Dropping the connection here lets the next init open a new one on a new folder.
    void cleanup();

    void deleteBasketByUser_data();
    void deleteBasketByUser();
    void deleteLineByKey_data();
    void deleteLineByKey();
    void orderIntoBasket_data();
    void orderIntoBasket();
    void unknownOrderAddsNothing();
    void openQuantityOfProduct_data();
    void openQuantityOfProduct();
    void demoShowsOpenOrdersAndBaskets();

private:
    // A basket line; its stock code names it in the tests.
    void basketLine(const QString &account, const QString &code, const QString &plasiyermi,
                    const QString &plasiyerKodu, int terminal);
    // Every basket line's stock code across all accounts, sorted, with duplicates kept so two
    // lines of one product show twice.
    QStringList basketCodes();
    // The state goes into onaylanmis. The cases use H waiting, X failed transfer, E transferred
    // and S deleted; entegre E marks an order already in the ERP.
    void order(int number, const QString &account, const QString &state,
               const QString &entegre = QStringLiteral("H"));
    // Prices and discount are fixed (gross 100, net 90, discount 10); only code, quantity and note
    // vary.
    void orderLine(int number, const QString &code, double quantity,
                   const QString &note = QString());
    // The line goes into the ERP database's order lines, not into m_db. htur H is an open line and
    // K a closed one; gckod C is a customer order and G a supplier order.
    void erpLine(const QString &account, const QString &code, double ordered, double delivered,
                 const QString &htur = QStringLiteral("H"),
                 const QString &gckod = QStringLiteral("C"));

    // One folder for the whole run; init adds a subfolder per test function and data row.
    QTemporaryDir m_dir;
    // Replaced by init and reset by cleanup, so it is only valid inside a test function.
    std::unique_ptr<db::Connection> m_db;
};

void TestBasketProcedures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    server::install();
}

void TestBasketProcedures::init()
{
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "_"
                                          + QString::fromLatin1(QTest::currentDataTag()));
    // The settings createDatabases returns for the new folder become this test's connection.
    m_db = std::make_unique<db::Connection>(server::createDatabases(folder));
    m_db->open();
}

void TestBasketProcedures::cleanup()
{
    m_db.reset();
}

void TestBasketProcedures::basketLine(const QString &account, const QString &code,
                                      const QString &plasiyermi, const QString &plasiyerKodu,
                                      int terminal)
{
    // Quantity 1, zero pocket discount and special price, and an empty note. kayit_id is the
    // representative code, or the account when the code is empty, so a dealer's line is written
    // under the account.
    m_db->execute(
        QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,"
                       "terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT) values (:cari_kodu,"
                       ":stok_kodu,1,:plasiyermi,:plasiyer_kodu,:terminal_no,0,:kayit_id,'',0)"),
        {{QStringLiteral("cari_kodu"), account},
         {QStringLiteral("stok_kodu"), code},
         {QStringLiteral("plasiyermi"), plasiyermi},
         {QStringLiteral("plasiyer_kodu"), plasiyerKodu},
         {QStringLiteral("terminal_no"), terminal},
         {QStringLiteral("kayit_id"), plasiyerKodu.isEmpty() ? account : plasiyerKodu}});
}

QStringList TestBasketProcedures::basketCodes()
{
    // Reads the whole table, not one account, so tests also see that other accounts' lines stay.
    const db::ResultSet rows =
        m_db->query(QStringLiteral("SELECT stok_kodu FROM tb_sepet ORDER BY stok_kodu"));
    QStringList codes;
    for (int row = 0; row < rows.rowCount(); ++row)
        codes << rows.value(row, 0).toString();
    return codes;
}

void TestBasketProcedures::order(int number, const QString &account, const QString &state,
                                 const QString &entegre)
{
    m_db->execute(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, "
                                 "entegre) VALUES (:NO, :CARI, :DURUM, :ENTEGRE)"),
                  {{QStringLiteral("NO"), number},
                   {QStringLiteral("CARI"), account},
                   {QStringLiteral("DURUM"), state},
                   {QStringLiteral("ENTEGRE"), entegre}});
}

void TestBasketProcedures::orderLine(int number, const QString &code, double quantity,
                                     const QString &note)
{
    m_db->execute(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, "
                                 "brutfiyat, netfiyat, isk1, sp_not) "
                                 "VALUES (:NO, :KOD, :MIKTAR, 100, 90, 10, :NOT)"),
                  {{QStringLiteral("NO"), number},
                   {QStringLiteral("KOD"), code},
                   {QStringLiteral("MIKTAR"), quantity},
                   {QStringLiteral("NOT"), note}});
}

void TestBasketProcedures::erpLine(const QString &account, const QString &code, double ordered,
                                   double delivered, const QString &htur, const QString &gckod)
{
    // The connection to the ERP database is derived from the same settings, so ERP lines land
    // beside this test's databases.
    erpBaglantisi(m_db->settings())
        ->execute(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_GCMIK, "
                                 "FIRMA_DOVTUT, STHAR_HTUR, STHAR_GCKOD, STHAR_FTIRSIP, "
                                 "STHAR_CARIKOD, STHAR_ACIKLAMA) VALUES ('S1', :KOD, :MIK, "
                                 ":TESLIM, :HTUR, :GCKOD, :FTIRSIP, :CARI, :CARI)"),
                  {{QStringLiteral("KOD"), code},
                   {QStringLiteral("MIK"), ordered},
                   {QStringLiteral("TESLIM"), delivered},
                   {QStringLiteral("HTUR"), htur},
                   {QStringLiteral("GCKOD"), gckod},
                   {QStringLiteral("FTIRSIP"), gckod == QLatin1String("C") ? "6" : "7"},
                   {QStringLiteral("CARI"), account}});
}

// plasiyerKodu is a QVariant so that one row can pass a null instead of an empty string.
void TestBasketProcedures::deleteBasketByUser_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<QVariant>("plasiyerKodu");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QStringList>("left");

    // TUMU deletes all four lines of 120.01, including both representatives' lines, and only B1 of
    // 120.02 stays.
    QTest::newRow("whole basket") << "120.01" << "H" << QVariant(QString()) << 1 << true
                                  << QStringList{"B1"};
    QTest::newRow("whole basket, from a representative")
        << "120.01" << "E" << QVariant("PLS01") << 5 << true << QStringList{"B1"};
    // Only A1 goes: A2 is on terminal 2 and A3 on terminal 1 belongs to a representative.
    QTest::newRow("dealer, terminal 1")
        << "120.01" << "H" << QVariant(QString()) << 1 << false
        << QStringList{"A2", "A3", "A4", "B1"};
    // A null representative code still finds the dealer's line A2 on terminal 2.
    QTest::newRow("dealer, empty representative as NULL")
        << "120.01" << "H" << QVariant() << 2 << false << QStringList{"A1", "A3", "A4", "B1"};
    // The lower-case code removes PLS01's line A3 and leaves PLS02's line A4.
    QTest::newRow("representative PLS01")
        << "120.01" << "E" << QVariant("pls01") << 1 << false
        << QStringList{"A1", "A2", "A4", "B1"};
    // Terminal 3 holds no lines, so nothing is deleted.
    QTest::newRow("user without lines") << "120.01" << "H" << QVariant(QString()) << 3 << false
                                        << QStringList{"A1", "A2", "A3", "A4", "B1"};
    // A whole delete for an account with no lines touches no other account.
    QTest::newRow("account without lines")
        << "120.99" << "H" << QVariant(QString()) << 1 << true
        << QStringList{"A1", "A2", "A3", "A4", "B1"};
}

void TestBasketProcedures::deleteBasketByUser()
{
    QFETCH(QString, account);
    QFETCH(QString, plasiyermi);
    QFETCH(QVariant, plasiyerKodu);
    QFETCH(int, terminal);
    QFETCH(bool, whole);
    QFETCH(QStringList, left);
    // The fixture: A1 dealer on terminal 1, A2 dealer on terminal 2, A3 PLS01 and A4 PLS02 on
    // terminal 1, and B1 of another account.
    basketLine(QStringLiteral("120.01"), QStringLiteral("A1"), "H", QString(), 1);
    basketLine(QStringLiteral("120.01"), QStringLiteral("A2"), "H", QString(), 2);
    basketLine(QStringLiteral("120.01"), QStringLiteral("A3"), "E", QStringLiteral("PLS01"), 1);
    basketLine(QStringLiteral("120.01"), QStringLiteral("A4"), "E", QStringLiteral("PLS02"), 1);
    basketLine(QStringLiteral("120.02"), QStringLiteral("B1"), "H", QString(), 1);
    m_db->execute(deleteBasket, {{QStringLiteral("CARIKOD"), account},
                                 {QStringLiteral("PLASIYERMI"), plasiyermi},
                                 {QStringLiteral("PLASIYERKODU"), plasiyerKodu},
                                 {QStringLiteral("TERMINALNO"), terminal},
                                 {QStringLiteral("TUMU"), whole}});
    QCOMPARE(basketCodes(), left);
}

void TestBasketProcedures::deleteLineByKey_data()
{
    QTest::addColumn<int>("line"); // 0-based line to delete, -1 an unknown key
    QTest::addColumn<QStringList>("left");
    QTest::newRow("first line") << 0 << QStringList{"A2", "B1"};
    // Sorted by stock code, index 2 is B1 of 120.02, and it is deleted by its key alone.
    QTest::newRow("another account's line") << 2 << QStringList{"A1", "A2"};
    QTest::newRow("unknown key") << -1 << QStringList{"A1", "A2", "B1"};
}

void TestBasketProcedures::deleteLineByKey()
{
    QFETCH(int, line);
    QFETCH(QStringList, left);
    basketLine(QStringLiteral("120.01"), QStringLiteral("A1"), "H", QString(), 1);
    basketLine(QStringLiteral("120.01"), QStringLiteral("A2"), "H", QString(), 1);
    basketLine(QStringLiteral("120.02"), QStringLiteral("B1"), "H", QString(), 1);
    const db::ResultSet keys =
        m_db->query(QStringLiteral("SELECT inckeyno FROM tb_sepet ORDER BY stok_kodu"));
    // For -1 the key is the third row's key plus 100, expected to match no line.
    const QVariant key = line < 0 ? QVariant(keys.value(2, 0).toInt() + 100) : keys.value(line, 0);
    m_db->execute(deleteLine, {{QStringLiteral("KEY"), key}});
    QCOMPARE(basketCodes(), left);
}

void TestBasketProcedures::orderIntoBasket_data()
{
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<QString>("plasiyerKodu");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("kayitId");
    // The record writer is the account for a dealer and the representative's code for a
    // representative, as basketLine writes it.
    QTest::newRow("dealer") << "H" << QString() << 2 << "120.01";
    QTest::newRow("representative") << "E" << "PLS01" << 1 << "PLS01";
}

void TestBasketProcedures::orderIntoBasket()
{
    QFETCH(QString, plasiyermi);
    QFETCH(QString, plasiyerKodu);
    QFETCH(int, terminal);
    QFETCH(QString, kayitId);
    // The account already has a line of P1 (kept apart) and another account has a line.
    basketLine(QStringLiteral("120.01"), QStringLiteral("P1"), "H", QString(), 1);
    // Only the P1 line exists yet, so just it gets quantity 7 and sp_onay 0, which sets it apart
    // from the copied P1 line.
    m_db->execute(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0, miktar = 7"));
    basketLine(QStringLiteral("120.02"), QStringLiteral("X1"), "H", QString(), 1);
    // Order 5 is transferred and in the ERP, and its lines are still copied.
    order(5, QStringLiteral("120.01"), QStringLiteral("E"), QStringLiteral("E"));
    orderLine(5, QStringLiteral("P1"), 3, QStringLiteral("Acil"));
    // The expectation below reads this line back as P2, without the suffix.
    orderLine(5, QStringLiteral("P2_K1"), 2);
    orderLine(5, QStringLiteral("P3"), 0); // emptied in the order window
    // Order 6 belongs to another account and must not reach the basket.
    order(6, QStringLiteral("120.02"), QStringLiteral("H"));
    orderLine(6, QStringLiteral("P9"), 1);

    m_db->execute(orderToBasket, {{QStringLiteral("SIPNO"), 5},
                                  {QStringLiteral("PLASIYERMI"), plasiyermi},
                                  {QStringLiteral("PLASIYERKODU"), plasiyerKodu},
                                  {QStringLiteral("TERMINALNO"), terminal},
                                  {QStringLiteral("KAYITID"), kayitId}});

    // X1 was the last line written before the call, so rows with a higher inckeyno are the ones
    // the procedure added, in the order it added them.
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "SELECT cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, "
        "sp_onay, sp_not, cep_isk, OZELFIYAT FROM tb_sepet "
        "WHERE inckeyno > (SELECT MAX(inckeyno) FROM tb_sepet WHERE stok_kodu = 'X1') "
        "ORDER BY inckeyno"));
    // Two rows, P1 and P2; the zero-quantity P3 line is not copied.
    QCOMPARE(rows.rowCount(), 2);
    const QStringList codes = {"P1", "P2"};
    const QList<double> quantities = {3, 2};
    for (int row = 0; row < rows.rowCount(); ++row) {
        QCOMPARE(rows.value(row, "cari_kodu").toString(), QStringLiteral("120.01"));
        QCOMPARE(rows.value(row, "stok_kodu").toString(), codes.at(row));
        QCOMPARE(rows.value(row, "miktar").toDouble(), quantities.at(row));
        QCOMPARE(rows.value(row, "plasiyermi").toString(), plasiyermi);
        QCOMPARE(rows.value(row, "plasiyer_kodu").toString(), plasiyerKodu);
        QCOMPARE(rows.value(row, "terminal_no").toInt(), terminal);
        QCOMPARE(rows.value(row, "kayit_id").toString(), kayitId);
        QCOMPARE(rows.value(row, "sp_onay").toInt(), 1);
        QCOMPARE(rows.value(row, "cep_isk").toDouble(), 0.0);
        QCOMPARE(rows.value(row, "OZELFIYAT").toDouble(), 0.0);
    }
    // Only P1's order line carried a note.
    QCOMPARE(rows.value(0, "sp_not").toString(), QStringLiteral("Acil"));
    // The earlier line and the other account's basket are untouched.
    QCOMPARE(m_db->query(QStringLiteral("SELECT miktar, sp_onay FROM tb_sepet WHERE cari_kodu = "
                                        "'120.01' ORDER BY inckeyno"))
                 .value(0, 0)
                 .toDouble(),
             7.0);
    // P1 twice (the earlier line and the copied one), no P3, and no P9 from the other account's
    // order.
    QCOMPARE(basketCodes(), QStringList({"P1", "P1", "P2", "X1"}));
}

void TestBasketProcedures::unknownOrderAddsNothing()
{
    basketLine(QStringLiteral("120.01"), QStringLiteral("A1"), "H", QString(), 1);
    order(5, QStringLiteral("120.01"), QStringLiteral("H"));
    orderLine(5, QStringLiteral("P1"), 3);
    // An order number no order has, zero and null.
    for (const QVariant &number : {QVariant(99), QVariant(0), QVariant()}) {
        m_db->execute(orderToBasket, {{QStringLiteral("SIPNO"), number},
                                      {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                                      {QStringLiteral("PLASIYERKODU"), QString()},
                                      {QStringLiteral("TERMINALNO"), 1},
                                      {QStringLiteral("KAYITID"), QStringLiteral("120.01")}});
    }
    QCOMPARE(basketCodes(), QStringList{"A1"});
}

void TestBasketProcedures::openQuantityOfProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("account");
    QTest::addColumn<double>("waiting"); // orders of the order database
    QTest::addColumn<double>("open");    // open ERP order lines

    // P1 of 120.01: waiting 3 + suffixed 2 + failed transfer 4; ERP 10 - 4.
    QTest::newRow("both sources") << "P1" << "120.01" << 9.0 << 6.0;
    // A lower-case code gives the same totals as P1.
    QTest::newRow("codes without regard to case") << "p1" << "120.01" << 9.0 << 6.0;
    QTest::newRow("order database only") << "P2" << "120.01" << 1.0 << 0.0;
    // Order 5 for P3 is in the ERP, so it adds nothing to waiting; only the ERP line of 2 counts.
    QTest::newRow("ERP only") << "P3" << "120.01" << 0.0 << 2.0;
    QTest::newRow("nothing open") << "P4" << "120.01" << 0.0 << 0.0;
    // Only order 6 (50) and the ERP line of 20 belong to 120.02.
    QTest::newRow("other account") << "P1" << "120.02" << 50.0 << 20.0;
    QTest::newRow("unknown account") << "P1" << "120.99" << 0.0 << 0.0;
}

void TestBasketProcedures::openQuantityOfProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, account);
    QFETCH(double, waiting);
    QFETCH(double, open);

    // Orders 1 and 2 count as waiting for P1 (3 + 2 + 4). Orders 3, 4 and 5 show the states that
    // are left out, and P1X must not match P1.
    order(1, QStringLiteral("120.01"), QStringLiteral("H"));
    orderLine(1, QStringLiteral("P1"), 3);
    orderLine(1, QStringLiteral("P1_K2"), 2); // the same product, with the suffix
    orderLine(1, QStringLiteral("P1X"), 8);   // another product
    orderLine(1, QStringLiteral("P2"), 1);
    order(2, QStringLiteral("120.01"), QStringLiteral("X")); // transfer failed
    orderLine(2, QStringLiteral("P1"), 4);
    order(3, QStringLiteral("120.01"), QStringLiteral("E"), QStringLiteral("E")); // transferred
    orderLine(3, QStringLiteral("P1"), 100);
    order(4, QStringLiteral("120.01"), QStringLiteral("S")); // deleted
    orderLine(4, QStringLiteral("P1"), 100);
    order(5, QStringLiteral("120.01"), QStringLiteral("H"), QStringLiteral("E")); // in the ERP
    orderLine(5, QStringLiteral("P3"), 100);
    order(6, QStringLiteral("120.02"), QStringLiteral("H"));
    orderLine(6, QStringLiteral("P1"), 50);

    // Only this line leaves P1 open (10 - 4 = 6). The closed line, the exactly delivered one, the
    // overdelivered one (3 - 5) and the supplier order each add nothing.
    erpLine(QStringLiteral("120.01"), QStringLiteral("P1"), 10, 4);
    erpLine(QStringLiteral("120.01"), QStringLiteral("P1"), 7, 0, QStringLiteral("K")); // closed
    erpLine(QStringLiteral("120.01"), QStringLiteral("P1"), 5, 5); // delivered
    erpLine(QStringLiteral("120.01"), QStringLiteral("P1"), 3, 5); // delivered more
    erpLine(QStringLiteral("120.01"), QStringLiteral("P1"), 9, 0, QStringLiteral("H"),
            QStringLiteral("G")); // a supplier order
    erpLine(QStringLiteral("120.01"), QStringLiteral("P3"), 2, 0);
    erpLine(QStringLiteral("120.02"), QStringLiteral("P1"), 20, 0);

    // The stock code and account are passed as given, so the case rows test the procedure's own
    // matching.
    const db::ResultSet rows = m_db->query(openQuantity, {{QStringLiteral("STOKKODU"), product},
                                                          {QStringLiteral("CARIKODU"), account}});
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, 0).toDouble(), waiting + open);
    QCOMPARE(rows.value(0, "BEKLEYEN").toDouble(), waiting);
    QCOMPARE(rows.value(0, "ACIK").toDouble(), open);
}

// A generated demo with 400 products in its own subfolder, separate from the per-test databases.
void TestBasketProcedures::demoShowsOpenOrdersAndBaskets()
{
    server::demo::DemoOptions options;
    options.folder = m_dir.filePath(QStringLiteral("demo"));
    options.products = 400;
    db::Connection demo(server::demo::generateDemo(options).connectionSettings());
    demo.open();
    const QString dealer = QStringLiteral("120.34.001");

    // The open-order question is switched on, and filters in the dealer's open orders ask it.
    QCOMPARE(demo.query(QStringLiteral("SELECT SIPARIS_UYARISI FROM tb_ayarlar")).value(0, 0),
             QVariant(QStringLiteral("E")));
    // Products whose name, after af_EngChange, contains FILTRE.
    const db::ResultSet filters = demo.query(QStringLiteral(
        "SELECT STOK_KODU FROM tb_stoksabit WHERE af_EngChange(STOK_ADI) LIKE '%FILTRE%'"));
    int asked = 0;
    for (int row = 0; row < filters.rowCount(); ++row) {
        const db::ResultSet open =
            demo.query(openQuantity, {{QStringLiteral("STOKKODU"), filters.value(row, 0)},
                                      {QStringLiteral("CARIKODU"), dealer}});
        // A filter counts as asked when its open quantity for the dealer is above zero.
        if (open.value(0, 0).toDouble() > 0)
            ++asked;
    }
    // On failure the message shows how many filters had an open quantity.
    QVERIFY2(asked >= 3, qPrintable(QString::number(asked)));

    // Earlier orders in every state, with lines; one for another account.
    const db::ResultSet states = demo.query(
        QStringLiteral("SELECT group_concat(onaylanmis, '') FROM (SELECT DISTINCT onaylanmis "
                       "FROM tb_siparis WHERE cari_kodu = :CARI ORDER BY 1)"),
        {{QStringLiteral("CARI"), dealer}});
    // The dealer's distinct order states, sorted and joined: all four of E, H, S and X must be
    // present.
    QCOMPARE(states.value(0, 0).toString(), QStringLiteral("EHSX"));
    // No order in the demo is without lines.
    QCOMPARE(demo.query(QStringLiteral("SELECT COUNT(*) FROM tb_siparis s WHERE NOT EXISTS "
                                       "(SELECT 1 FROM tb_siparisdetay d "
                                       "WHERE d.siparis_no = s.siparis_no)"))
                 .value(0, 0)
                 .toInt(),
             0);
    // At least one order belongs to an account other than the dealer.
    QVERIFY(demo.query(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu <> :CARI"),
                       {{QStringLiteral("CARI"), dealer}})
                .value(0, 0)
                .toInt()
            > 0);

    // Representatives PLS01 and PLS02 have open baskets of other accounts.
    for (const QString &login : {QStringLiteral("PLS01"), QStringLiteral("PLS02")}) {
        // The view's open basket rows for this representative, leaving out the dealer's account.
        const db::ResultSet open = demo.query(
            QStringLiteral("select cari_kodu from vw_pls_aciksepet where 1=1 and plasiyer_kodu="
                           ":KOD and cari_kodu <> :CARI"),
            {{QStringLiteral("KOD"), login}, {QStringLiteral("CARI"), dealer}});
        QVERIFY2(open.rowCount() > 0, qPrintable(login));
    }
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestBasketProcedures)

#include "tst_basketprocedures.moc"
