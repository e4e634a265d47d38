// The procedures of the search page on the embedded stand-in, called through the data layer with
// the statement texts the client sends: the product list (prices, stock status, markers, every
// criterion) and the pick lists and hints around it.

#include "server/demo/generator/demogenerator.h"
#include "server/src/productlist.h"
#include "server/src/productsearch.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Statement template for the product list; %1 takes the procedure name (ap_Liste or ap_ListeNew)
// and the fourteen named placeholders take their values from list() or, in the demo test, from a
// hand-built parameter set.
const char listCall[] = "EXEC %1 :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                        ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";

// The columns of the list, in order.
const QStringList listColumns = {
    "IMG",           "STOK_IMG",     "stok_kodu",     "stok_adi",
    "STOKNOT",       "uretici_kodu", "Marka",         "ACIKLAMA",
    "ACIKLAMA1",     "ACIKLAMA2",    "STOKICON",      "arac_marka",
    "muadil",        "muadil_kod",   "tamamlayici",   "KMP_ACIKLAMA",
    "olcu_br1",      "br1_payda",    "br2_payda",     "stok_durum",
    "stok_durum1",   "stok_durum2",  "TSTOKDURUM",    "GIRISMIK",
    "CIKISMIK",      "stok_bakiye",  "stok_bakiye1",  "stok_bakiye2",
    "stok_bakiye3",  "KAMPANYA",     "DOV_FIAT",      "DOVIZ_ACIKLAMA",
    "LISTE_FIAT",    "STOKPUAN",     "STOKPUANDEGER", "oran1",
    "oran2",         "oran3",        "oran4",         "ORAN5",
    "ORAN6",         "ORAN7",        "netmaliyet",    "KDVNETMALIYET",
    "sizin_fiat",    "raf_kodu",     "ORJINAL_KOD",   "KULL1S",
    "LISTE_FIATKDV", "KDV_ORANI",    "KAMPANYA_FIAT", "KAMPANYA_ACIKLAMA"};

// One product row of the fixture, held as UTF-8 literals that addProduct converts to QString
// before binding; each field feeds a column of tb_stoksabit, tb_stokarac or tb_stokoem.
struct Product
{
    // Stock code; the key that stock, order, basket, campaign and complementary rows refer to.
    const char *code;
    const char *name;
    const char *brand;
    const char *maker;
    const char *group;
    const char *sub1;
    const char *sub2;
    // Stored both on the product row and in the vehicle table, while the model goes only to the
    // vehicle table.
    const char *vehicleMake;
    const char *vehicleModel;
    // List price before any discount; it is the base of the compounded net price in
    // pricesCompoundTheSevenDiscounts, e.g. 1000 for BSC-0001.
    double price;
    // VAT percentage; 20 turns a net of 585.18936 into 702.227232.
    double vat;
    // Equivalence group number passed as MUADIL; 0 is used for products without equivalents, and
    // searching for group 0 is expected to return nothing.
    int equivalenceGroup;
    // Empty for ordinary stock; the tests expect "A" to give 3ARA and "S" to give 4SU in every
    // warehouse, whatever the balances.
    const char *supply; // TEDARIK_TIPI
    // 0 hides the product from a dealer's list; with ISPLASIYER set it is listed again, as for
    // BSC-0007.
    int active;
    // 1 selects the product when the YENI flag is set; only OZG-0003 has it.
    int isNew;
    // Empty string means no OEM number, so no tb_stokoem row is written and the search text gets
    // no OEM part.
    const char *oem;
};

// P1..P8 of the fixture; the comments give the first warehouse's status.
const Product products[] = {
    {"BSC-0001", "FREN BALATASI ÖN RENAULT CLIO", "BOSCH", "0 986 494 123", "FRN", "FRN01", "ORJ",
     "RENAULT", "CLIO", 1000, 20, 7, "", 1, 0, "7701 208 265"}, // 1VAR
    {"VLO-0002", "FREN BALATASI ÖN RENAULT MEGANE", "VALEO", "V12345", "FRN", "FRN01", "YAN",
     "RENAULT", "MEGANE", 800, 20, 7, "", 1, 0, ""}, // 3YOL
    {"OZG-0003", "YAĞ FİLTRESİ FORD FOCUS", "ÖZGÜR OTO", "Y-778", "FLT", "FLT01", "YAN", "FORD",
     "FOCUS", 200, 10, 0, "A", 1, 1, ""}, // 3ARA
    {"BSC-0004", "FREN DİSKİ TOFAŞ ŞAHİN", "BOSCH", "0 986 478 555", "FRN", "FRN02", "ORJ", "TOFAŞ",
     "ŞAHİN", 500, 20, 9, "S", 1, 0, ""}, // 4SU
    {"VLO-0005", "FREN DİSKİ TOFAŞ ŞAHİN", "VALEO", "V55555", "FRN", "FRN02", "YAN", "TOFAŞ",
     "ŞAHİN", 450, 20, 9, "", 1, 0, ""}, // 3MAL
    {"OZG-0006", "POLEN FİLTRESİ FORD FOCUS", "ÖZGÜR OTO", "P-9", "FLT", "FLT01", "", "FORD",
     "FOCUS", 150, 20, 0, "", 1, 0, ""}, // 2KRT
    {"BSC-0007", "HAVA FİLTRESİ RENAULT CLIO", "BOSCH", "1 457 433 001", "FLT", "FLT01", "ORJ",
     "RENAULT", "CLIO", 300, 20, 0, "", 0, 0, ""}, // 1VAR, withdrawn from sale
    {"ŞHN-0008", "SİLECEK SÜPÜRGESİ FORD FOCUS", "ŞAHİNLER", "S-8", "KAR", "KAR01", "", "FORD",
     "FOCUS", 90, 20, 0, "", 1, 0, ""}, // 5YOK
};

// Collects stok_kodu of every row in result order, so comparing against an expected list checks
// both which products came back and their order.
QStringList codesOf(const db::ResultSet &rows)
{
    QStringList codes;
    for (int row = 0; row < rows.rowCount(); ++row)
        codes << rows.value(row, QStringLiteral("stok_kodu")).toString();
    return codes;
}

// Formats a day at a whole hour as database text, e.g. hour 12 gives "yyyy-MM-dd 12:00:00"; used
// for order dates and campaign bounds.
QString dateText(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Builds one fixture database in initTestCase that every slot reads; searchLogTakesTheClientsRow
// adds a row to TB_ARAMA and a limited list() call leaves its listRowLimit in m_db's settings.
class TestSearchProcedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listColumnsInOrder();
    void pricesCompoundTheSevenDiscounts();
    void pricesOfAnotherAccount();
    void stockStatusPerWarehouse_data();
    void stockStatusPerWarehouse();
    void stockStatusFilter_data();
    void stockStatusFilter();
    void textSearch_data();
    void textSearch();
    void criteriaNarrowTheList_data();
    void criteriaNarrowTheList();
    void limitedListIsTheFirstRows_data();
    void limitedListIsTheFirstRows();
    void codeOrderIsTheEnginesOrder();
    void purchaseMarker_data();
    void purchaseMarker();
    void campaignKinds_data();
    void campaignKinds();
    void equivalentsAndComplementaryMarkers_data();
    void equivalentsAndComplementaryMarkers();
    void withoutCriteria();
    void catalogueViewHasPictures();
    void lookups_data();
    void lookups();
    void badParameters_data();
    void badParameters();
    void searchLogTakesTheClientsRow();
    void demoDataServesTheSearchPage();

private:
    void insert(const QString &sql, const db::Params &params = {});
    void addProduct(const Product &product);
    void addStock(const QString &code, int warehouse, double balance, double yolda = 0,
                  double receiving = 0);
    void addCustomerOrderLine(const QString &account, const QString &code, const QDate &day);
    // Runs the product list with the default criteria overridden by the given ones; see the
    // definition for what limit means.
    db::ResultSet list(const QVariantMap &criteria, const QString &procedure = "ap_Liste",
                       int limit = -1);
    // Runs the call and returns the text of the db::DbError it throws, or an empty string when it
    // succeeds.
    QString errorOf(const std::function<void()> &call);

    // Temporary folder that holds both the fixture databases and the generated demo; it is removed
    // with the test object.
    QTemporaryDir m_dir;
    // Connection on which the search procedures and lookups are run.
    std::unique_ptr<db::Connection> m_db;
    // Connection created from m_db's settings by erpBaglantisi; insert() writes ERP tables through
    // it.
    std::unique_ptr<db::Connection> m_erp;
};

// ERP rows go through the ERP's own connection (order connections see them read-only).
void TestSearchProcedures::insert(const QString &sql, const db::Params &params)
{
    // The prefix test is case-sensitive and exact: INSERT INTO TBLSIPATRA and TBLEVRAK go to
    // m_erp, while INSERT INTO TB_DOVIZ, TB_KATALOG and every UPDATE go to m_db, since "TB_" is
    // not "TBL".
    const bool erp = sql.startsWith(QLatin1String("INSERT INTO TBL"));
    (erp ? m_erp : m_db)->execute(sql, params);
}

// Writes a product's master row, its one vehicle row and at most one OEM row.
void TestSearchProcedures::addProduct(const Product &p)
{
    const QString code = QString::fromUtf8(p.code);
    // An empty OEM literal gives an empty list, so both the loop below and the search text skip
    // it.
    const QStringList oems = *p.oem ? QStringList{QString::fromUtf8(p.oem)} : QStringList();
    // ARAMA_METNI is filled by server::productSearchText from code, name, maker, brand and OEM
    // numbers, so what textSearch matches depends on that function's output; the shelf code is the
    // same for every product.
    insert(QStringLiteral(
               "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, GRUP_KODU, "
               "KOD_1, KOD_2, ARAC_MARKA, LISTE_FIAT, KDV_ORANI, MUADILID, TEDARIK_TIPI, AKTIF, "
               "YENI, RAF_KODU, ARAMA_METNI) VALUES (:KOD, :ADI, :MARKA, :URETICI, :GRUP, :KOD1, "
               ":KOD2, :ARAC, :FIAT, :KDV, :MUADIL, :TEDARIK, :AKTIF, :YENI, 'A-01-1', :ARAMA)"),
           {{"KOD", code},
            {"ADI", QString::fromUtf8(p.name)},
            {"MARKA", QString::fromUtf8(p.brand)},
            {"URETICI", QString::fromUtf8(p.maker)},
            {"GRUP", QString::fromUtf8(p.group)},
            {"KOD1", QString::fromUtf8(p.sub1)},
            {"KOD2", QString::fromUtf8(p.sub2)},
            {"ARAC", QString::fromUtf8(p.vehicleMake)},
            {"FIAT", p.price},
            {"KDV", p.vat},
            {"MUADIL", p.equivalenceGroup},
            {"TEDARIK", QString::fromUtf8(p.supply)},
            {"AKTIF", p.active},
            {"YENI", p.isNew},
            {"ARAMA",
             server::productSearchText(code, QString::fromUtf8(p.name), QString::fromUtf8(p.maker),
                                       QString::fromUtf8(p.brand), oems)}});
    // The vehicle row carries the model that the ARACMODEL criterion and the ap_AracModel lookup
    // work on.
    insert(QStringLiteral("INSERT INTO tb_stokarac (STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
                          "VALUES (:KOD, :MARKA, :MODEL)"),
           {{"KOD", code},
            {"MARKA", QString::fromUtf8(p.vehicleMake)},
            {"MODEL", QString::fromUtf8(p.vehicleModel)}});
    for (const QString &oem : oems) {
        insert(QStringLiteral("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES (:KOD, :OEM)"),
               {{"KOD", code}, {"OEM", oem}});
    }
}

// Adds one warehouse row with KRITIK fixed at 5; by the tests' expectations a balance of 5 or less
// (but above 0) gives 2KRT, e.g. VLO-0005 with 5 in warehouse 3, while 50 gives 1VAR.
void TestSearchProcedures::addStock(const QString &code, int warehouse, double balance,
                                    double yolda, double receiving)
{
    insert(QStringLiteral("INSERT INTO tb_stokdepo (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK, "
                          "YOLDAKI, MALKABUL) VALUES (:KOD, :DEPO, :BAKIYE, 5, :YOL, :MAL)"),
           {{"KOD", code},
            {"DEPO", warehouse},
            {"BAKIYE", balance},
            {"YOL", yolda},
            {"MAL", receiving}});
}

// Adds a fully delivered customer order line for an account at noon of the given day; these lines
// make up the purchase digits of STOKICON.
void TestSearchProcedures::addCustomerOrderLine(const QString &account, const QString &code,
                                                const QDate &day)
{
    insert(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, "
                          "FIRMA_DOVTUT, STHAR_HTUR, STHAR_GCKOD, STHAR_CARIKOD) "
                          "VALUES ('S1', :KOD, :TARIH, 4, 4, 'K', 'C', :CARI)"),
           {{"KOD", code}, {"TARIH", dateText(day, 12)}, {"CARI", account}});
}

void TestSearchProcedures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Called before any database is created under the temporary folder.
    server::install();
    m_db = std::make_unique<db::Connection>(server::createDatabases(m_dir.filePath("fixture")));
    m_db->open();
    m_erp = erpBaglantisi(m_db->settings());

    // Accounts: C1 with discounts 1, 2, 3 and 7 and condition K1; C2 without discounts.
    insert(
        "INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, KOSUL_KODU, CARI_ISK1, CARI_ISK2, "
        "CARI_ISK3, CARI_ISK7, kl_carpan) VALUES "
        "('C1', 'BİRİNCİ OTO', 'K1', 10, 5, 0, 2, 1.25), ('C2', 'İKİNCİ OTO', '', 0, 0, 0, 0, 0)");
    // Condition K1 has a default row with brand '' (rate 5) and a BOSCH row (20 and 3); the price
    // tests expect BOSCH products to take the brand row and VALEO products the default.
    insert("INSERT INTO tb_kosuliskonto (KOSUL_KODU, MARKA, ISK4, ISK5) VALUES "
           "('K1', '', 5, 0), ('K1', 'BOSCH', 20, 3)");
    // Three warehouses, matching the three per-warehouse status and balance columns read in
    // stockStatusPerWarehouse.
    insert("INSERT INTO tb_depo (DEPO_KODU, DEPO_ADI, SIRA) VALUES "
           "(1, 'MERKEZ', 1), (2, 'İSTANBUL', 2), (3, 'ANKARA', 3)");
    // Currency 2 is what VLO-0002's DOVIZ_TIPI points at; its name comes back as DOVIZ_ACIKLAMA.
    insert("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES (2, 'EUR', 35.10)");
    // Brands are inserted out of order so that the ap_Marka lookup's own ordering is what the test
    // checks.
    insert("INSERT INTO tb_marka (MARKA) VALUES ('VALEO'), ('ŞAHİNLER'), ('BOSCH'), ('ÖZGÜR OTO')");
    // SEVIYE 0 rows are main categories, 1 sub-categories and 2 second sub-categories, as the
    // three category lookups are expected to list them.
    insert("INSERT INTO tb_kategori (KATEGORI_KODU, KATEGORI_ADI, SEVIYE) VALUES "
           "('FRN', 'FREN SİSTEMİ', 0), ('FLT', 'FİLTRELER', 0), ('FRN02', 'DİSKLER', 1), "
           "('FRN01', 'BALATALAR', 1), ('FLT01', 'YAĞ FİLTRELERİ', 1), "
           "('YAN', 'YAN SANAYİ', 2), ('ORJ', 'ORİJİNAL', 2)");
    // Models are inserted unordered; ap_AracModel for RENAULT is expected to return CLIO before
    // MEGANE.
    insert("INSERT INTO tb_aracmodel (ARAC_MARKA, ARAC_MODEL) VALUES ('RENAULT', 'MEGANE'), "
           "('TOFAŞ', 'ŞAHİN'), ('RENAULT', 'CLIO'), ('FORD', 'FOCUS')");
    // One catalogue is inactive and must not be listed; the active ones are expected in SIRA
    // order, SIRA 1 first.
    insert("INSERT INTO TB_KATALOG (katalogisim, katalogadres, SIRA, AKTIF) VALUES "
           "('Fren Kataloğu', 'https://katalog.example/fren', 2, 1), "
           "('Eski Katalog', 'https://katalog.example/eski', 1, 0), "
           "('Genel Katalog', 'https://katalog.example/', 1, 1)");

    // Products go in before the updates below, which only set extra columns on rows that already
    // exist.
    for (const Product &product : products)
        addProduct(product);
    // BSC-0001 gets the picture flag, a short note for ap_GetStokBilgi, 5 points for STOKPUANDEGER
    // and the ORJINAL_KOD and KULL1S columns.
    insert("UPDATE tb_stoksabit SET IMG = 1, STOK_NOTU = 'Çift olarak değiştiriniz.', "
           "STOKPUAN = 5, ORJINAL_KOD = '7701208265', KULL1S = 'K1S' WHERE STOK_KODU = 'BSC-0001'");
    // VLO-0002 gets a foreign-currency price, returned as DOV_FIAT with the currency name.
    insert("UPDATE tb_stoksabit SET DOVIZ_TIPI = 2, DOV_FIAT = 22.79 WHERE STOK_KODU = 'VLO-0002'");
    // Only BSC-0004 has supplier stock, which ap_TedarikciStokAciklama reports.
    insert("UPDATE tb_stoksabit SET TEDARIKCI_STOK = 1, "
           "TEDARIKCI_ACIKLAMA = 'Tedarikçide 12 adet var.' WHERE STOK_KODU = 'BSC-0004'");
    // OZG-0003 gets unit denominators of its own; the others keep the table's defaults.
    insert("UPDATE tb_stoksabit SET BR1_PAYDA = 4, BR2_PAYDA = 0 WHERE STOK_KODU = 'OZG-0003'");
    // Two picture rows for BSC-0001 in the ERP document table; the catalogue view is expected to
    // return the bytes of the first one, so both values are bound as byte arrays.
    insert("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('BSC-0001', 'BSC-0001_1.jpg', "
           ":BIR), ('BSC-0001', 'BSC-0001_2.jpg', :IKI)",
           {{"BIR", QByteArray::fromHex("FFD8FFE0")}, {"IKI", QByteArray::fromHex("FFD8FFE1")}});

    // KRITIK is 5 in every row below; the trailing comments give the status each row yields in its
    // warehouse.
    addStock("BSC-0001", 1, 50);      // 1VAR
    addStock("BSC-0001", 2, 3);       // 2KRT; no row in warehouse 3
    addStock("VLO-0002", 1, 0, 20);   // 3YOL
    addStock("VLO-0005", 1, 0, 0, 4); // 3MAL
    addStock("VLO-0005", 2, 7);       // 1VAR
    addStock("VLO-0005", 3, 5);       // 2KRT (at the critical level)
    addStock("OZG-0006", 1, 2);       // 2KRT
    addStock("BSC-0007", 1, 10);      // 1VAR
    addStock("ŞHN-0008", 1, 0);       // 5YOK

    // Campaigns: a percentage campaign, a net-price campaign, one that has ended.
    const QDate today = QDate::currentDate();
    // The first two campaigns run from ten days ago to ten days ahead; the third ended yesterday,
    // so campaignKinds and the KMP criterion are expected to treat it as no campaign.
    insert("INSERT INTO tb_kampanya (STOK_KODU, KAMPANYA, ISK6, KMP_FIAT, BASLANGIC, BITIS, "
           "ACIKLAMA) VALUES ('BSC-0001', 2, 10, 0, :BAS, :BIT, 'Bahar kampanyası'), "
           "('OZG-0003', 1, 25, 150, :BAS, :BIT, ''), ('OZG-0006', 2, 15, 0, :BAS, :DUN, 'Bitti')",
           {{"BAS", dateText(today.addDays(-10), 0)},
            {"BIT", dateText(today.addDays(10), 0)},
            {"DUN", dateText(today.addDays(-1), 0)}});

    // Purchases of C1: this year, last year (its last evening), three years ago; C2's purchase
    // and a supplier order do not count for C1.
    const QDate thisYear(today.year(), 1, 1);
    // The day before the first of January is the last day of last year, so these lines test the
    // boundary between the "1" and "2" digits.
    const QDate lastYear = thisYear.addDays(-1);
    // Three years before this year: too old for any digit, so ŞHN-0008 gets an empty marker.
    const QDate longAgo = thisYear.addYears(-3);
    // Purchases of C1 this year; each of these products gets the digit 1.
    for (const char *code : {"BSC-0001", "BSC-0004", "VLO-0005", "BSC-0007"})
        addCustomerOrderLine("C1", code, thisYear);
    // Purchases of C1 last year; each gets the digit 2.
    for (const char *code : {"BSC-0001", "VLO-0002", "BSC-0004", "OZG-0006"})
        addCustomerOrderLine("C1", code, lastYear);
    addCustomerOrderLine("C1", "ŞHN-0008", longAgo);
    // A purchase by C2, which must not mark OZG-0003 for C1.
    addCustomerOrderLine("C2", "OZG-0003", thisYear);
    // T1 is a supplier order (H, G, 30 ordered, 10 delivered) and S2 is a line of C2;
    // purchaseMarker expects neither to give VLO-0002 a "1", leaving only its last-year "2".
    insert("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, FIRMA_DOVTUT, "
           "STHAR_HTUR, STHAR_GCKOD, STHAR_FTIRSIP, STHAR_CARIKOD) "
           "VALUES ('T1', 'VLO-0002', :TARIH, 30, 10, 'H', 'G', '7', '320.01.001'), "
           "('S2', 'VLO-0002', :TARIH, 6, 1, 'H', 'C', '6', 'C2')",
           {{"TARIH", dateText(today, 9)}});
    // C1's basket; each of these products gets the digit 3.
    for (const char *code : {"BSC-0001", "OZG-0003", "VLO-0005", "OZG-0006"}) {
        insert("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('C1', :KOD, 1)",
               {{"KOD", QString::fromUtf8(code)}});
    }

    // Complementary groups: BSC-0001 with OZG-0003; VLO-0002 alone.
    insert("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES "
           "(1, 'BAKIM SETİ'), (2, 'TEK')");
    // Group 1 has two members, so both are marked complementary; group 2 has only VLO-0002, which
    // the tests expect to be marked 0 as alone in its group.
    insert("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES "
           "(1, 'BSC-0001'), (1, 'OZG-0003'), (2, 'VLO-0002')");
}

// Closes the ERP connection before the connection whose settings it was made from.
void TestSearchProcedures::cleanupTestCase()
{
    m_erp.reset();
    m_db.reset();
}

// limit < 0: an unlimited query; else a list of at most `limit` rows (0: all).
db::ResultSet TestSearchProcedures::list(const QVariantMap &criteria, const QString &procedure,
                                         int limit)
{
    // Defaults: every text criterion blank, account C1 and all three flags false; with these alone
    // the list is empty, as withoutCriteria checks.
    QVariantMap values = {{"METIN", ""},       {"MARKA", ""},        {"CARIKOD", "C1"},
                          {"ANAGRUP", ""},     {"ALTGRUP1", ""},     {"ALTGRUP2", ""},
                          {"ARACMARKA", ""},   {"ARACMODEL", ""},    {"MUADIL", ""},
                          {"TAMAMLAYICI", ""}, {"STOKDURUM", ""},    {"KMP", false},
                          {"YENI", false},     {"ISPLASIYER", false}};
    // A given key replaces its default; a key not among the defaults would be passed as an extra
    // parameter.
    for (auto it = criteria.constBegin(); it != criteria.constEnd(); ++it)
        values.insert(it.key(), it.value());
    // Each pair names a placeholder of listCall; the map yields them in key order.
    db::Params params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        params.append({it.key(), it.value()});
    const QString call = QString::fromLatin1(listCall).arg(procedure);
    // A negative limit runs a plain query that returns every row.
    if (limit < 0)
        return m_db->query(call, params);
    // The limit travels in the connection settings, and it stays set on m_db after this call.
    db::ConnectionSettings settings = m_db->settings();
    settings.listRowLimit = limit;
    m_db->setSettings(settings);
    // queryList returns at most listRowLimit rows (0: all) and flags the result truncated when
    // rows were dropped.
    return m_db->queryList(call, params);
}

// Only db::DbError is caught; any other exception leaves the test.
QString TestSearchProcedures::errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const db::DbError &error) {
        return error.text();
    }
    return QString();
}

// Both procedures must give the same column list; FREN matches the four brake products, returned
// in code order.
void TestSearchProcedures::listColumnsInOrder()
{
    for (const char *procedure : {"ap_Liste", "ap_ListeNew"}) {
        const db::ResultSet rows = list({{"METIN", "FREN"}}, QString::fromLatin1(procedure));
        QCOMPARE(rows.columns(), listColumns);
        QCOMPARE(codesOf(rows), QStringList({"BSC-0001", "BSC-0004", "VLO-0002", "VLO-0005"}));
    }
}

// Seven rate columns are compounded one after another onto the list price; the second half checks
// the fallback to the condition's default rate.
void TestSearchProcedures::pricesCompoundTheSevenDiscounts()
{
    // Searching by the full code returns only that product.
    const db::ResultSet rows = list({{"METIN", "BSC-0001"}});
    QCOMPARE(rows.rowCount(), 1);
    // Rates: account 10, 5, 0; condition K1 for BOSCH 20 and 3; campaign 10; account 2.
    const QList<double> rates = {10, 5, 0, 20, 3, 10, 2};
    const QStringList rateColumns = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
    for (int i = 0; i < rates.size(); ++i)
        QCOMPARE(rows.value(0, rateColumns.at(i)).toDouble(), rates.at(i));
    // 1000 x 0.90 x 0.95 x 1.00 x 0.80 x 0.97 x 0.90 x 0.98 = 585.18936
    QCOMPARE(rows.value(0, "LISTE_FIAT").toDouble(), 1000.0);
    QVERIFY(qAbs(rows.value(0, "netmaliyet").toDouble() - 585.18936) < 1e-9);
    // VAT on the net: 585.18936 x 1.20 = 702.227232.
    QVERIFY(qAbs(rows.value(0, "KDVNETMALIYET").toDouble() - 702.227232) < 1e-9);
    // The VAT-inclusive net times the account's multiplier: 702.227232 x 1.25 = 877.78404.
    QVERIFY(qAbs(rows.value(0, "sizin_fiat").toDouble() - 877.78404) < 1e-9); // x kl_carpan 1.25
    QVERIFY(qAbs(rows.value(0, "LISTE_FIATKDV").toDouble() - 1200.0) < 1e-9);
    // 5 percent of 585.18936 is 29.259468, expected rounded to two decimals as 29.26.
    QCOMPARE(rows.value(0, "STOKPUANDEGER").toDouble(), 29.26); // 5 points of the net cost

    // VALEO falls back to the condition's rate for every brand (5); no campaign.
    // 800 x 0.90 x 0.95 x 0.95 x 0.98 = 636.804
    const db::ResultSet valeo = list({{"METIN", "VLO-0002"}});
    // No BOSCH-style brand row exists for VALEO, so oran4 takes the default 5 and ORAN5 stays 0.
    QCOMPARE(valeo.value(0, "oran4").toDouble(), 5.0);
    QCOMPARE(valeo.value(0, "ORAN5").toDouble(), 0.0);
    QVERIFY(qAbs(valeo.value(0, "netmaliyet").toDouble() - 636.804) < 1e-9);
    // 636.804 x 1.20 = 764.1648.
    QVERIFY(qAbs(valeo.value(0, "KDVNETMALIYET").toDouble() - 764.1648) < 1e-9);
    QCOMPARE(valeo.value(0, "DOVIZ_ACIKLAMA").toString(), QStringLiteral("EUR"));
    QCOMPARE(valeo.value(0, "DOV_FIAT").toDouble(), 22.79);
}

void TestSearchProcedures::pricesOfAnotherAccount()
{
    // C2 has no discounts of its own and no condition: only the campaign applies; a stored
    // multiplier of 0 counts as none.
    const db::ResultSet rows = list({{"METIN", "BSC-0001"}, {"CARIKOD", "C2"}});
    // Only the 10 percent campaign: 1000 x 0.90 = 900.
    QVERIFY(qAbs(rows.value(0, "netmaliyet").toDouble() - 900.0) < 1e-9);
    // 900 x 1.20 = 1080, so a multiplier of 0 leaves the VAT-inclusive price as it is.
    QVERIFY(qAbs(rows.value(0, "sizin_fiat").toDouble() - 1080.0) < 1e-9);
    // An unknown account sees list prices less the campaign.
    const db::ResultSet unknown = list({{"METIN", "VLO-0002"}, {"CARIKOD", "YOK"}});
    // VLO-0002 has no campaign, so its net is the list price of 800.
    QCOMPARE(unknown.value(0, "netmaliyet").toDouble(), 800.0);
    // The account has no orders or basket, so the purchase marker is empty.
    QCOMPARE(unknown.value(0, "STOKICON").toString(), QString());
}

// Statuses are for warehouses 1 to 3; balances are those three followed by their total, e.g. 50 +
// 3 + 0 = 53.
void TestSearchProcedures::stockStatusPerWarehouse_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QList<double>>("balances");
    QTest::newRow("stock, critical, no row")
        << "BSC-0001" << QStringList{"1VAR", "2KRT", "5YOK"} << QList<double>{50, 3, 0, 53};
    QTest::newRow("on the way") << "VLO-0002" << QStringList{"3YOL", "5YOK", "5YOK"}
                                << QList<double>{0, 0, 0, 0};
    QTest::newRow("call us") << "OZG-0003" << QStringList{"3ARA", "3ARA", "3ARA"}
                             << QList<double>{0, 0, 0, 0};
    QTest::newRow("on order") << "BSC-0004" << QStringList{"4SU", "4SU", "4SU"}
                              << QList<double>{0, 0, 0, 0};
    QTest::newRow("goods receipt, stock, critical level")
        << "VLO-0005" << QStringList{"3MAL", "1VAR", "2KRT"} << QList<double>{0, 7, 5, 12};
    QTest::newRow("none") << "ŞHN-0008" << QStringList{"5YOK", "5YOK", "5YOK"}
                          << QList<double>{0, 0, 0, 0};
}

void TestSearchProcedures::stockStatusPerWarehouse()
{
    QFETCH(QString, code);
    QFETCH(QStringList, statuses);
    QFETCH(QList<double>, balances);
    // A one-code complementary list selects exactly that product; the leading space before the
    // parenthesis is accepted.
    const db::ResultSet rows = list({{"TAMAMLAYICI", QStringLiteral(" ('%1')").arg(code)}});
    QCOMPARE(codesOf(rows), QStringList{code});
    QCOMPARE((QStringList{rows.value(0, "stok_durum").toString(),
                          rows.value(0, "stok_durum1").toString(),
                          rows.value(0, "stok_durum2").toString()}),
             statuses);
    QCOMPARE((QList<double>{rows.value(0, "stok_bakiye").toDouble(),
                            rows.value(0, "stok_bakiye1").toDouble(),
                            rows.value(0, "stok_bakiye2").toDouble(),
                            rows.value(0, "stok_bakiye3").toDouble()}),
             balances);
}

// Each item is expected to select products by their first warehouse's status: S1 gives only
// BSC-0001 though VLO-0005 has 1VAR in warehouse 2, and S2 gives only OZG-0006 though BSC-0001 is
// critical in warehouse 2; BSC-0007 is left out as withdrawn.
void TestSearchProcedures::stockStatusFilter_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("S1 Var") << "S1" << QStringList{"BSC-0001"};
    QTest::newRow("S2 Kritik") << "S2" << QStringList{"OZG-0006"};
    QTest::newRow("S3 Tedarik Sürecinde") << "S3" << QStringList{"VLO-0002"};
    QTest::newRow("S4 Sipariş İle") << "S4" << QStringList{"BSC-0004"};
    QTest::newRow("S5 Yok") << "S5" << QStringList{"ŞHN-0008"};
    QTest::newRow("S6 Arayınız") << "S6" << QStringList{"OZG-0003"};
    QTest::newRow("S7 Mal Kabul") << "S7" << QStringList{"VLO-0005"};
    // Same S2 item with the text BALATA added in the test; OZG-0006 is no brake pad, so the list
    // is empty.
    QTest::newRow("with text") << "S2" << QStringList();
}

void TestSearchProcedures::stockStatusFilter()
{
    QFETCH(QString, item);
    QFETCH(QStringList, expected);
    QVariantMap criteria = {{"STOKDURUM", item}};
    // The data tag picks the one row that also sets a text criterion.
    if (QByteArray(QTest::currentDataTag()) == "with text")
        criteria.insert("METIN", "BALATA");
    QCOMPARE(codesOf(list(criteria)), expected);
}

// Results come in code order, with ŞHN-0008 after the VLO codes. Every word of the text must match
// somewhere in the search text. Case, Turkish letters and the letters in the look-alike row are
// expected to fold together, and separators inside codes, OEM numbers and maker codes do not
// matter.
void TestSearchProcedures::textSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("code part") << "0001" << QStringList{"BSC-0001"};
    QTest::newRow("code with separator") << "BSC-0001" << QStringList{"BSC-0001"};
    QTest::newRow("code in two words") << "bsc 0004" << QStringList{"BSC-0004"};
    QTest::newRow("name, Turkish letters") << "BALATA ÖN" << QStringList{"BSC-0001", "VLO-0002"};
    QTest::newRow("name, lower case") << "balata ön" << QStringList{"BSC-0001", "VLO-0002"};
    QTest::newRow("name, plain letters") << "BALATA ON" << QStringList{"BSC-0001", "VLO-0002"};
    QTest::newRow("name and brand, look-alike letters")
        << "ÞAHÝN" << QStringList{"BSC-0004", "VLO-0005", "ŞHN-0008"};
    QTest::newRow("name, lower Turkish") << "şahin disk" << QStringList{"BSC-0004", "VLO-0005"};
    QTest::newRow("OEM number") << "7701208265" << QStringList{"BSC-0001"};
    QTest::newRow("OEM number part") << "7701 208" << QStringList{"BSC-0001"};
    QTest::newRow("manufacturer code") << "0986494" << QStringList{"BSC-0001"};
    QTest::newRow("manufacturer code part") << "0 986" << QStringList{"BSC-0001", "BSC-0004"};
    QTest::newRow("brand") << "özgür" << QStringList{"OZG-0003", "OZG-0006"};
    QTest::newRow("code with Turkish letter") << "şhn" << QStringList{"ŞHN-0008"};
    QTest::newRow("short word scans") << "ÖN" << QStringList{"BSC-0001", "VLO-0002"};
    // BALATA and FOCUS never occur in the same product, so requiring every word leaves nothing.
    QTest::newRow("every word must match") << "BALATA FOCUS" << QStringList();
    QTest::newRow("no match") << "XYZ123" << QStringList();
}

void TestSearchProcedures::textSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(codesOf(list({{"METIN", text}})), expected);
}

// MARKA is expected to match regardless of case and Turkish letters, and ANAGRUP is passed with a
// trailing % pattern. Group 0 selects nothing even though four products have it. In complementary
// lists a quote is doubled inside a code, and "()" selects nothing.
void TestSearchProcedures::criteriaNarrowTheList_data()
{
    QTest::addColumn<QVariantMap>("criteria");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("supplier") << QVariantMap{{"MARKA", "BOSCH"}}
                              << QStringList{"BSC-0001", "BSC-0004"};
    QTest::newRow("supplier, other case")
        << QVariantMap{{"MARKA", "bosch"}} << QStringList{"BSC-0001", "BSC-0004"};
    QTest::newRow("supplier, Turkish letters folded")
        << QVariantMap{{"MARKA", "ozgur oto"}} << QStringList{"OZG-0003", "OZG-0006"};
    QTest::newRow("main category") << QVariantMap{{"ANAGRUP", "FRN%"}}
                                   << QStringList{"BSC-0001", "BSC-0004", "VLO-0002", "VLO-0005"};
    QTest::newRow("sub-category 1")
        << QVariantMap{{"ALTGRUP1", "FRN01"}} << QStringList{"BSC-0001", "VLO-0002"};
    QTest::newRow("sub-category 2")
        << QVariantMap{{"ALTGRUP2", "ORJ"}} << QStringList{"BSC-0001", "BSC-0004"};
    QTest::newRow("main and sub-category 2")
        << QVariantMap{{"ANAGRUP", "FLT%"}, {"ALTGRUP2", "YAN"}} << QStringList{"OZG-0003"};
    QTest::newRow("vehicle make") << QVariantMap{{"ARACMARKA", "RENAULT"}}
                                  << QStringList{"BSC-0001", "VLO-0002"};
    QTest::newRow("vehicle make and model")
        << QVariantMap{{"ARACMARKA", "RENAULT"}, {"ARACMODEL", "MEGANE"}}
        << QStringList{"VLO-0002"};
    QTest::newRow("vehicle model, Turkish")
        << QVariantMap{{"ARACMARKA", "TOFAŞ"}, {"ARACMODEL", "ŞAHİN"}}
        << QStringList{"BSC-0004", "VLO-0005"};
    QTest::newRow("equivalents") << QVariantMap{{"MUADIL", "7"}}
                                 << QStringList{"BSC-0001", "VLO-0002"};
    QTest::newRow("no equivalence group") << QVariantMap{{"MUADIL", "0"}} << QStringList();
    QTest::newRow("complementary products")
        << QVariantMap{{"TAMAMLAYICI", " ('BSC-0001','OZG-0003')"}}
        << QStringList{"BSC-0001", "OZG-0003"};
    QTest::newRow("complementary, look-alike letters")
        << QVariantMap{{"TAMAMLAYICI", " ('ÞHN-0008')"}} << QStringList{"ŞHN-0008"};
    QTest::newRow("complementary, quote in a code")
        << QVariantMap{{"TAMAMLAYICI", "('O''Z', 'VLO-0005')"}} << QStringList{"VLO-0005"};
    QTest::newRow("complementary, empty list")
        << QVariantMap{{"TAMAMLAYICI", "()"}} << QStringList();
    // OZG-0006's campaign has ended, so only the two running campaigns count.
    QTest::newRow("campaign") << QVariantMap{{"KMP", true}} << QStringList{"BSC-0001", "OZG-0003"};
    QTest::newRow("new products") << QVariantMap{{"YENI", true}} << QStringList{"OZG-0003"};
    QTest::newRow("text and supplier") << QVariantMap{{"METIN", "FREN"}, {"MARKA", "VALEO"}}
                                       << QStringList{"VLO-0002", "VLO-0005"};
    QTest::newRow("text and campaign")
        << QVariantMap{{"METIN", "FREN"}, {"KMP", true}} << QStringList{"BSC-0001"};
    // BSC-0007 is the only HAVA product and is withdrawn, so a dealer sees nothing while a
    // representative sees it.
    QTest::newRow("withdrawn product, dealer") << QVariantMap{{"METIN", "HAVA"}} << QStringList();
    QTest::newRow("withdrawn product, representative")
        << QVariantMap{{"METIN", "HAVA"}, {"ISPLASIYER", true}} << QStringList{"BSC-0007"};
}

void TestSearchProcedures::criteriaNarrowTheList()
{
    QFETCH(QVariantMap, criteria);
    QFETCH(QStringList, expected);
    QCOMPARE(codesOf(list(criteria)), expected);
}

// Takes every row of criteriaNarrowTheList_data, so each of those criteria is also checked with
// limits, and adds three more.
void TestSearchProcedures::limitedListIsTheFirstRows_data()
{
    criteriaNarrowTheList_data();
    // Seven products come back; the withdrawn BSC-0007 is not among them.
    QTest::newRow("short words") << QVariantMap{{"METIN", "Ö F"}}
                                 << QStringList{"BSC-0001", "BSC-0004", "OZG-0003", "OZG-0006",
                                                "VLO-0002", "VLO-0005", "ŞHN-0008"};
    QTest::newRow("stock status") << QVariantMap{{"STOKDURUM", "S1"}} << QStringList{"BSC-0001"};
    // A blank status item keeps every status, so this lists all seven active products.
    QTest::newRow("stock status, blank") << QVariantMap{{"STOKDURUM", " "}}
                                         << QStringList{"BSC-0001", "BSC-0004", "OZG-0003",
                                                        "OZG-0006", "VLO-0002", "VLO-0005",
                                                        "ŞHN-0008"};
}

// Under the limit a list is the whole list, row for row; over it, its first rows, marked cut.
void TestSearchProcedures::limitedListIsTheFirstRows()
{
    QFETCH(QVariantMap, criteria);
    QFETCH(QStringList, expected);
    for (const char *procedure : {"ap_Liste", "ap_ListeNew"}) {
        const QString name = QString::fromLatin1(procedure);
        const db::ResultSet whole = list(criteria, name);
        QCOMPARE(codesOf(whole), expected);
        QVERIFY(!whole.truncated());
        const int count = whole.rowCount();
        // Limit 0 means no cut, count + 1 and count give the whole list untruncated, and 2 and 1
        // cut it. For example, with count 2, limit 1 shows 1 row marked truncated, and limit 2
        // shows both rows unmarked. With count 0 every limit shows nothing and nothing is marked.
        for (const int limit : {0, count + 1, count, 2, 1}) {
            const db::ResultSet limited = list(criteria, name, limit);
            const int shown = limit == 0 ? count : qMin(limit, count);
            QCOMPARE(limited.columns(), whole.columns());
            QCOMPARE(limited.rowCount(), shown);
            QCOMPARE(limited.truncated(), shown < count);
            for (int row = 0; row < shown; ++row)
                QCOMPARE(limited.row(row), whole.row(row));
        }
    }
}

// A limited list's rows come in code order without a sort by the engine; when they do not, they
// are put in the order the engine's ORDER BY gives (ASCII letters of either case together,
// other letters as they are), the other columns going with their code, and then cut.
void TestSearchProcedures::codeOrderIsTheEnginesOrder()
{
    // Codes mixing cases, Turkish and accented letters, underscore and hyphen, in no particular
    // order.
    const QStringList codes = {"b-2",  "A-10", "a-1",  "Ş-1", "ş-1", "B-1", "ç",
                               "Ç-0",  "a",    "AB",   "a_",  "a-",  "é",   "Z"};
    // Column n keeps each row's original index, so the check below can tell that other columns
    // moved with their code.
    db::ResultSet rows(QStringList{"n", "stok_kodu"});
    for (int i = 0; i < codes.size(); ++i)
        rows.appendRow({i, codes.at(i)});

    QStringList engine;
    {
        // SQLite's NOCASE collation folds only ASCII letters, which makes its ORDER BY the
        // reference order here.
        QSqlDatabase memory = QSqlDatabase::addDatabase("QSQLITE", "siralama");
        memory.setDatabaseName(":memory:");
        QVERIFY(memory.open());
        QSqlQuery query(memory);
        QVERIFY(query.exec("CREATE TABLE t (kod TEXT COLLATE NOCASE)"));
        for (const QString &code : codes) {
            QVERIFY(query.prepare("INSERT INTO t VALUES (?)"));
            query.addBindValue(code);
            QVERIFY(query.exec());
        }
        // The handles live inside this block so they are gone before removeDatabase below; Qt
        // warns when a connection is removed while still in use.
        QVERIFY(query.exec("SELECT kod FROM t ORDER BY kod"));
        while (query.next())
            engine << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase("siralama");
    // Limit 0 sorts without cutting, so the result must not be marked truncated.
    const db::ResultSet sorted = server::firstInCodeOrder(rows, 0);
    QCOMPARE(codesOf(sorted), engine);
    QVERIFY(!sorted.truncated());
    // The index in column n must point back to the same code.
    for (int row = 0; row < sorted.rowCount(); ++row)
        QCOMPARE(codes.at(sorted.value(row, 0).toInt()), sorted.value(row, 1).toString());

    // Cut after the order; rows in order stay as they are.
    const db::ResultSet first = server::firstInCodeOrder(rows, 5);
    QCOMPARE(codesOf(first), engine.mid(0, 5));
    QVERIFY(first.truncated());
    // Input already in order is cut without changing any row.
    const db::ResultSet again = server::firstInCodeOrder(sorted, 5);
    QCOMPARE(again.rowCount(), 5);
    QVERIFY(again.truncated());
    for (int row = 0; row < again.rowCount(); ++row)
        QCOMPARE(again.row(row), sorted.row(row));
    // A limit equal to the row count drops nothing, so the result is not truncated.
    QVERIFY(!server::firstInCodeOrder(sorted, int(codes.size())).truncated());
}

// The marker concatenates 1 (bought this year), 2 (bought last year) and 3 (in the basket) in that
// order, e.g. "123" for BSC-0001 and "" for ŞHN-0008.
void TestSearchProcedures::purchaseMarker_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("marker");
    QTest::newRow("this year, last year, basket") << "BSC-0001"
                                                  << "123";
    QTest::newRow("last year; a supplier order and another account do not count") << "VLO-0002"
                                                                                  << "2";
    QTest::newRow("basket; another account's purchase does not count") << "OZG-0003"
                                                                       << "3";
    QTest::newRow("this year and last year") << "BSC-0004"
                                             << "12";
    QTest::newRow("this year and basket") << "VLO-0005"
                                          << "13";
    QTest::newRow("last year and basket") << "OZG-0006"
                                          << "23";
    QTest::newRow("this year") << "BSC-0007"
                               << "1";
    QTest::newRow("three years ago only") << "ŞHN-0008"
                                          << "";
}

void TestSearchProcedures::purchaseMarker()
{
    QFETCH(QString, code);
    QFETCH(QString, marker);
    // ISPLASIYER keeps the withdrawn BSC-0007 in the list so its "1" can be checked.
    const db::ResultSet rows =
        list({{"TAMAMLAYICI", QStringLiteral("('%1')").arg(code)}, {"ISPLASIYER", true}});
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, "STOKICON").toString(), marker);
}

// kind is KAMPANYA, note is KMP_ACIKLAMA, which is expected to be 1 where the campaign has a
// description (BSC-0001) and 0 where it is empty, and rate is ORAN6.
void TestSearchProcedures::campaignKinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("note");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("campaignPrice");
    QTest::newRow("percentage campaign with a note") << "BSC-0001" << 2 << 1 << 10.0 << 0.0;
    QTest::newRow("net-price campaign") << "OZG-0003" << 1 << 0 << 25.0 << 150.0;
    QTest::newRow("ended campaign") << "OZG-0006" << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("no campaign") << "VLO-0002" << 0 << 0 << 0.0 << 0.0;
}

void TestSearchProcedures::campaignKinds()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(int, note);
    QFETCH(double, rate);
    QFETCH(double, campaignPrice);
    const db::ResultSet rows = list({{"TAMAMLAYICI", QStringLiteral("('%1')").arg(code)}});
    QCOMPARE(rows.value(0, "KAMPANYA").toInt(), kind);
    QCOMPARE(rows.value(0, "KMP_ACIKLAMA").toInt(), note);
    QCOMPARE(rows.value(0, "ORAN6").toDouble(), rate);
    QCOMPARE(rows.value(0, "KAMPANYA_FIAT").toDouble(), campaignPrice);
}

// equivalents is expected to be "0" with no group, "1" when another member has stock in any
// warehouse, and "2" when the others have none. BSC-0001 gets "2" because VLO-0002 is only on the
// way. BSC-0004 gets "1" from VLO-0005's stock in warehouses 2 and 3. key is the group number,
// empty for group 0.
void TestSearchProcedures::equivalentsAndComplementaryMarkers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("equivalents");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("complementary");
    QTest::newRow("equivalent without stock; complementary") << "BSC-0001"
                                                             << "2"
                                                             << "7" << 1;
    QTest::newRow("equivalent in stock; alone in its group") << "VLO-0002"
                                                             << "1"
                                                             << "7" << 0;
    QTest::newRow("no equivalents; complementary") << "OZG-0003"
                                                   << "0"
                                                   << "" << 1;
    QTest::newRow("equivalent in stock in another warehouse") << "BSC-0004"
                                                              << "1"
                                                              << "9" << 0;
}

void TestSearchProcedures::equivalentsAndComplementaryMarkers()
{
    QFETCH(QString, code);
    QFETCH(QString, equivalents);
    QFETCH(QString, key);
    QFETCH(int, complementary);
    const db::ResultSet rows = list({{"TAMAMLAYICI", QStringLiteral("('%1')").arg(code)}});
    QCOMPARE(rows.value(0, "muadil").toString(), equivalents);
    QCOMPARE(rows.value(0, "muadil_kod").toString(), key);
    QCOMPARE(rows.value(0, "tamamlayici").toInt(), complementary);
}

void TestSearchProcedures::withoutCriteria()
{
    // Nothing set: an empty list that still has every column.
    const db::ResultSet none = list({});
    QCOMPARE(none.rowCount(), 0);
    QCOMPARE(none.columns(), listColumns);
    // Blanks and separators are no text; the client's check for a criterion is its own.
    QCOMPARE(list({{"METIN", "  -. "}, {"MARKA", " "}}).rowCount(), 0);
    // The blank stock-status item is a criterion that keeps every status.
    QCOMPARE(codesOf(list({{"STOKDURUM", " "}})),
             QStringList({"BSC-0001", "BSC-0004", "OZG-0003", "OZG-0006", "VLO-0002", "VLO-0005",
                          "ŞHN-0008"}));
    // With ISPLASIYER the blank status also lists the withdrawn BSC-0007, giving all eight
    // products.
    QCOMPARE(list({{"STOKDURUM", " "}, {"ISPLASIYER", true}}).rowCount(), 8);
}

void TestSearchProcedures::catalogueViewHasPictures()
{
    // The first brake product is BSC-0001, whose picture comes back as the first document row's
    // bytes.
    const db::ResultSet catalogue = list({{"ANAGRUP", "FRN%"}}, "ap_ListeNew");
    QCOMPARE(catalogue.value(0, "stok_kodu").toString(), QStringLiteral("BSC-0001"));
    QCOMPARE(catalogue.value(0, "STOK_IMG").toByteArray(), QByteArray::fromHex("FFD8FFE0"));
    QCOMPARE(catalogue.value(0, "IMG").toString(), QStringLiteral("1"));
    // BSC-0004 has no picture rows, so STOK_IMG is null and IMG reads 0.
    QVERIFY(catalogue.value(1, "STOK_IMG").isNull());
    QCOMPARE(catalogue.value(1, "IMG").toString(), QStringLiteral("0"));
    // ap_Liste leaves STOK_IMG null but still reports the picture flag.
    const db::ResultSet plain = list({{"ANAGRUP", "FRN%"}});
    QVERIFY(plain.value(0, "STOK_IMG").isNull());
    QCOMPARE(plain.value(0, "IMG").toString(), QStringLiteral("1"));
}

// Each row gives an EXEC statement, its named values, the expected columns and the expected rows
// flattened to text; an empty string means no rows.
void TestSearchProcedures::lookups_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("rows"); // rows joined by " | ", values by "; "
    QTest::newRow("suppliers") << "EXEC ap_Marka" << QVariantMap() << QStringList{"MARKA"}
                               << "BOSCH | ÖZGÜR OTO | ŞAHİNLER | VALEO";
    QTest::newRow("vehicle makes") << "EXEC ap_AracMarka" << QVariantMap()
                                   << QStringList{"ARAC_MARKA"} << "FORD | RENAULT | TOFAŞ";
    QTest::newRow("models") << "EXEC ap_AracModel :MARKA" << QVariantMap{{"MARKA", "RENAULT"}}
                            << QStringList{"ARAC_MODEL"} << "CLIO | MEGANE";
    QTest::newRow("models of an unknown make")
        << "EXEC ap_AracModel :MARKA" << QVariantMap{{"MARKA", "YOK"}} << QStringList{"ARAC_MODEL"}
        << "";
    // Only level 0 categories come back, in code order.
    QTest::newRow("main categories")
        << "EXEC ap_AnaKategori" << QVariantMap() << QStringList{"KATEGORI_KODU", "KATEGORI_ADI"}
        << "FLT; FİLTRELER | FRN; FREN SİSTEMİ";
    // The sub-category lookup takes a main-category pattern, as the list's ANAGRUP does.
    QTest::newRow("sub-categories")
        << "EXEC ap_AltKategori :KOD" << QVariantMap{{"KOD", "FRN%"}}
        << QStringList{"KATEGORI_KODU", "KATEGORI_ADI"} << "FRN01; BALATALAR | FRN02; DİSKLER";
    QTest::newRow("second sub-categories")
        << "EXEC ap_AltKategori2" << QVariantMap() << QStringList{"KATEGORI_KODU", "KATEGORI_ADI"}
        << "ORJ; ORİJİNAL | YAN; YAN SANAYİ";
    // The inactive catalogue is left out and the others come in SIRA order.
    QTest::newRow("catalogues") << "EXEC ap_KatalogListesi" << QVariantMap()
                                << QStringList{"katalogisim", "katalogadres"}
                                << "Genel Katalog; https://katalog.example/ | "
                                   "Fren Kataloğu; https://katalog.example/fren";
    QTest::newRow("short note") << "EXEC ap_GetStokBilgi :STOKKODU"
                                << QVariantMap{{"STOKKODU", "BSC-0001"}} << QStringList{"BILGI"}
                                << "Çift olarak değiştiriniz.";
    QTest::newRow("no short note")
        << "EXEC ap_GetStokBilgi :STOKKODU" << QVariantMap{{"STOKKODU", "VLO-0002"}}
        << QStringList{"BILGI"} << "";
    QTest::newRow("supplier stock, representative")
        << "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"
        << QVariantMap{{"STOKKODU", "BSC-0004"}, {"PLASIYERMI", true}} << QStringList{"ACIKLAMA"}
        << "Tedarikçide 12 adet var.";
    // For a dealer the stored supplier description is replaced by a fixed sentence.
    QTest::newRow("supplier stock, dealer")
        << "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"
        << QVariantMap{{"STOKKODU", "BSC-0004"}, {"PLASIYERMI", false}} << QStringList{"ACIKLAMA"}
        << "Ürün tedarikçi deposunda mevcuttur; siparişiniz tedarikçiden getirtilir.";
    QTest::newRow("no supplier stock")
        << "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"
        << QVariantMap{{"STOKKODU", "BSC-0001"}, {"PLASIYERMI", true}} << QStringList{"ACIKLAMA"}
        << "";
}

// Flattens the result to one line per row, values joined by "; ", so each data row can state its
// whole result as one string.
void TestSearchProcedures::lookups()
{
    QFETCH(QString, statement);
    QFETCH(QVariantMap, params);
    QFETCH(QStringList, columns);
    QFETCH(QString, rows);
    db::Params bound;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        bound.append({it.key(), it.value()});
    // Lookups go straight to m_db, not through list(), because their statements take their own
    // parameters.
    const db::ResultSet result = m_db->query(statement, bound);
    QCOMPARE(result.columns(), columns);
    QStringList lines;
    for (const QVariantList &row : result.rows()) {
        QStringList values;
        for (const QVariant &value : row)
            values << value.toString();
        lines << values.join(QLatin1String("; "));
    }
    QCOMPARE(lines.join(QLatin1String(" | ")), rows);
}

// Each message is the exact text of the db::DbError raised for the bad value. Flags and text must
// have the right type, and STOKDURUM must be S1 to S7 or a blank. TAMAMLAYICI must be a
// parenthesized list of quoted codes, so other SQL is refused, and MUADIL must be a number.
void TestSearchProcedures::badParameters_data()
{
    QTest::addColumn<QVariantMap>("criteria");
    QTest::addColumn<QString>("message");
    QTest::newRow("flag as a word")
        << QVariantMap{{"KMP", "evet"}}
        << "ap_Liste: @KMP parametresi evet/hayır (bit) bekliyor, verilen değer 'evet'.";
    QTest::newRow("login kind as a word")
        << QVariantMap{{"ISPLASIYER", "E"}}
        << "ap_Liste: @ISPLASIYER parametresi evet/hayır (bit) bekliyor, verilen değer 'E'.";
    QTest::newRow("text as bytes")
        << QVariantMap{{"METIN", QByteArray("FREN")}}
        << "ap_Liste: @METIN parametresi metin bekliyor, verilen değer 'FREN'.";
    QTest::newRow("unknown stock status")
        << QVariantMap{{"STOKDURUM", "S9"}}
        << "ap_Liste: @STOKDURUM için 'S9' kullanılamaz; S1 ile S7 arasında bir stok durumu ya "
           "da boşluk bekleniyor.";
    QTest::newRow("status code instead of an item")
        << QVariantMap{{"STOKDURUM", "1VAR"}}
        << "ap_Liste: @STOKDURUM için '1VAR' kullanılamaz; S1 ile S7 arasında bir stok durumu ya "
           "da boşluk bekleniyor.";
    QTest::newRow("complementary list without parentheses")
        << QVariantMap{{"TAMAMLAYICI", "'BSC-0001'"}}
        << "ap_Liste: @TAMAMLAYICI için ''BSC-0001'' kullanılamaz; tırnak içinde, virgülle "
           "ayrılmış stok kodlarından oluşan bir liste bekleniyor: ('KOD1','KOD2').";
    QTest::newRow("complementary list with an open quote")
        << QVariantMap{{"TAMAMLAYICI", " ('BSC-0001)"}}
        << "ap_Liste: @TAMAMLAYICI için ' ('BSC-0001)' kullanılamaz; tırnak içinde, virgülle "
           "ayrılmış stok kodlarından oluşan bir liste bekleniyor: ('KOD1','KOD2').";
    QTest::newRow("complementary list with SQL")
        << QVariantMap{{"TAMAMLAYICI", "('A') OR 1=1 OR ('B')"}}
        << "ap_Liste: @TAMAMLAYICI için '('A') OR 1=1 OR ('B')' kullanılamaz; tırnak içinde, "
           "virgülle ayrılmış stok kodlarından oluşan bir liste bekleniyor: ('KOD1','KOD2').";
    QTest::newRow("equivalence key not a number")
        << QVariantMap{{"MUADIL", "ABC"}}
        << "ap_Liste: @MUADIL için 'ABC' kullanılamaz; bir muadil grup numarası (muadil_kod) "
           "bekleniyor.";
}

void TestSearchProcedures::badParameters()
{
    QFETCH(QVariantMap, criteria);
    QFETCH(QString, message);
    // The lambda captures criteria by reference; it runs at once inside errorOf.
    QCOMPARE(errorOf([&] { list(criteria); }), message);
}

void TestSearchProcedures::searchLogTakesTheClientsRow()
{
    const int written =
        m_db->execute("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)\n"
                      "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)",
                      {{"KULLID", "C1"},
                       {"TERMINALNO", 2},
                       {"KISIT1", "[Hızlı Arama]->{FİLTRE} [Kampanya]->{x} "},
                       {"SONUC", 3},
                       {"AKTIFSURE", 75.0}});
    // execute returns the affected row count, 1 for this single-row insert.
    QCOMPARE(written, 1);
    const db::ResultSet row =
        m_db->query("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, ZAMANI FROM TB_ARAMA "
                    "WHERE KULLID = 'C1'");
    QCOMPARE(row.rowCount(), 1);
    QCOMPARE(row.value(0, "KISIT1").toString(),
             QStringLiteral("[Hızlı Arama]->{FİLTRE} [Kampanya]->{x} "));
    QCOMPARE(row.value(0, "AKTIFSURE").toDouble(), 75.0);
    // ZAMANI is not in the insert, so a valid time shows the database fills it in.
    QVERIFY(row.value(0, "ZAMANI").toDateTime().isValid()); // filled by the database
}

// Generates a 400-product demo in a folder of its own and queries it through a second connection,
// separate from the fixture.
void TestSearchProcedures::demoDataServesTheSearchPage()
{
    server::demo::DemoOptions options;
    options.folder = m_dir.filePath("demo");
    options.products = 400;
    const server::demo::DemoSummary summary = server::demo::generateDemo(options);
    db::Connection demo(summary.connectionSettings());
    demo.open();

    // The demo dealer's first basket product was bought this year and last year.
    const QString account = QStringLiteral("120.34.001");
    // The product of the first line, in STRA_SIPKONT order, of the fixed order number that the
    // comment above calls the dealer's basket; the test requires that one exists.
    const QString bought =
        demo.query("SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = 'S00000000900001' "
                   "ORDER BY STRA_SIPKONT")
            .value(0, 0)
            .toString();
    QVERIFY(!bought.isEmpty());
    // Built by hand in listCall's placeholder order because list() always queries m_db.
    db::Params params = {{"METIN", bought},   {"MARKA", ""},        {"CARIKOD", account},
                         {"ANAGRUP", ""},     {"ALTGRUP1", ""},     {"ALTGRUP2", ""},
                         {"ARACMARKA", ""},   {"ARACMODEL", ""},    {"MUADIL", ""},
                         {"TAMAMLAYICI", ""}, {"STOKDURUM", ""},    {"KMP", false},
                         {"YENI", false},     {"ISPLASIYER", false}};
    const db::ResultSet rows = demo.query(QString::fromLatin1(listCall).arg("ap_ListeNew"), params);
    QCOMPARE(rows.value(0, "stok_kodu").toString(), bought);
    // The demo is expected to mark this product as bought this year and last year and in the
    // basket.
    QCOMPARE(rows.value(0, "STOKICON").toString(), QStringLiteral("123"));
    QVERIFY(rows.value(0, "netmaliyet").toDouble() > 0);

    // The statements of the grid's panels and hints find demo rows.
    QCOMPARE(
        demo.query("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID", {{"DOVIZ_ID", 2}})
            .value(0, 0)
            .toDouble(),
        35.10);
    // Takes any product with a note and requires its note to be non-empty.
    const QString noted = demo.query("SELECT STOK_KODU FROM TBLSTOKBIL").value(0, 0).toString();
    QVERIFY(
        !demo.query("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU", {{"STOKKODU", noted}})
             .value(0, 0)
             .toString()
             .isEmpty());
    // The first product with a supplier order line feeds the supplier-order panel's statement
    // below.
    const QString onOrder = demo.query("SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_GCKOD = 'G'")
                                .value(0, 0)
                                .toString();
    const db::ResultSet supplierOrders = demo.query(
        "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
        "(TBLSIPATRA.SUBE_KODU = 0)\n"
        "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
        "(STHAR_MALFISK <> FIRMA_DOVMAL))\n"
        "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
        "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
        "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
        "GROUP BY STOK_KODU",
        {{"STOKKODU", onOrder}});
    // The statement groups by stock code, so one row is expected for that product, with a positive
    // remaining quantity.
    QCOMPARE(supplierOrders.rowCount(), 1);
    QVERIFY(supplierOrders.value(0, 1).toDouble() > 0);
    QCOMPARE(demo.query("EXEC ap_KatalogListesi").rowCount(), 4);
}

// Runs the test object without a GUI application object.
QTEST_GUILESS_MAIN(TestSearchProcedures)
#include "tst_searchprocedures.moc"
