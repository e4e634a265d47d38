// The stand-in's procedures of the stock movements and the master-data windows, and the word
// corrections of the product search: ap_GetStokHareket, ap_HizliStok, tb_robot in ap_Liste.

#include "server/src/productsearch.h"
#include "server/src/schema.h"
#include "server/src/searchcorrection.h"
#include "server/src/standin.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Bound by movements(): SUBEKODU is always 0 there, so only branch-0 movements can come back. YIL
// carries a movement table name that must be listed in TB_STOKTABLO, not a year number, and
// PLASIYERKODU is the login being restricted.
const char movementsCall[] = "EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU";
// MUADILID is passed as text. quickStock expects a non-numeric value such as "beş" to raise
// DbError and expects "0" to match nothing.
const char quickCall[] = "EXEC ap_HizliStok :METIN,:MARKA,:MUADILID";
// listed() puts the procedure name in place of %1, so one statement serves both ap_Liste and
// ap_ListeNew; its fourteen parameters are exactly the names bound in listed().
const char listCall[] = "EXEC %1 :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                        ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";

// Reads the named column row by row, in result order, as strings, so a number comes back in its
// toString form (40 as "40"). An empty result gives an empty list, so comparing the lists checks
// both order and row count.
QStringList column(const db::ResultSet &rows, const QString &name)
{
    QStringList values;
    for (int row = 0; row < rows.rowCount(); ++row)
        values << rows.value(row, name).toString();
    return values;
}

} // namespace

class TestStokProcedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void movementsOfAProductInOneYear();
    void representativeSeesHisAccounts_data();
    void representativeSeesHisAccounts();
    void yearTableMustBeListed_data();
    void yearTableMustBeListed();
    void quickStock_data();
    void quickStock();
    void wordCorrectionRules_data();
    void wordCorrectionRules();
    void productListSearchesCorrectedWords_data();
    void productListSearchesCorrectedWords();

private:
    void addProduct(const QString &code, const QString &name, const QString &brand, int group);
    void addMovement(const QString &table, const QString &code, const QString &account,
                     const QString &day, char direction, double quantity,
                     const QString &type = QStringLiteral("H"), int branch = 0);
    db::ResultSet movements(const QVariant &code, const QVariant &year,
                            const QVariant &login = QVariant(QMetaType(QMetaType::QString)));
    db::ResultSet quick(const QString &text, const QString &brand, const QString &group);
    QStringList listed(const QString &procedure, const QString &text);

    // Holds the database files that createDatabases makes; the folder is deleted along with the
    // test object.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    // Carries the inserts into TBLCASABIT and into the movement tables.
    std::unique_ptr<db::Connection> m_erp; // the ERP file is read-only to order connections
};

// The order matters: install() runs before the databases are created, and m_db is opened before
// its settings are passed to erpBaglantisi. TB_STOKTABLO gets four rows: two tables that receive
// movements, 2024 naming a table the test expects to be absent, and 2023 holding a value that is
// not a plain name.
void TestStokProcedures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    server::install();
    m_db = std::make_unique<db::Connection>(server::createDatabases(m_dir.path()));
    m_db->open();
    m_erp = erpBaglantisi(m_db->settings());
    m_db->execute("INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2026, 'TBLSTHAR_AKTIF'), "
                  "(2025, 'TBLSTHAR_ARSIV'), (2024, 'TBLSTHAR_YOK'), (2023, 'X; DROP TABLE Y')");
    // Account 120.34.001 belongs to representative 01 and 120.06.001 to 02. The third account
    // used, 320.01.001, has no row here.
    m_erp->execute("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU) VALUES "
                  "('120.34.001', 'ŞAHİN OTO', '01'), ('120.06.001', 'ANKARA PARÇA', '02')");
    // Login PLS01 may see representative 01's accounts and BOLGE1 may see those of both 01 and 02.
    // A login with no rows, such as MERKEZ, is unrestricted.
    m_db->execute("INSERT INTO tb_plasiyerkisit (plasiyer_giris_kodu, PLASIYER_KODU) VALUES "
                  "('PLS01', '01'), ('BOLGE1', '01'), ('BOLGE1', '02')");
    m_db->execute("INSERT INTO tb_marka (MARKA, ULKE) VALUES ('BOSCH', 'ALMANYA'), "
                  "('ÖZGÜR OTO', 'TÜRKİYE')");

    // KSTX1001 differs from KST_1001 only where the underscore stands, so a code compared with
    // LIKE, where '_' matches any one character, would wrongly pick it up. The last argument goes
    // into MUADILID, which quickStock treats as the group.
    addProduct("KST_1001", "MOTOR YAĞI 10W-40 1 LT", "BOSCH", 3);
    addProduct("KSTX1001", "MOTOR YAĞI 10W-40 1 LT ESKİ", "BOSCH", 3);
    addProduct("FRN-0001", "FREN BALATASI ÖN", "ÖZGÜR OTO", 0);
    addProduct("FRN-0002", "FREN BALATA SETİ", "BOSCH", 5);
    addProduct("AMR-0001", "AMORTİSÖR ARKA", "BOSCH", 5);

    const QString aktif = "TBLSTHAR_AKTIF";
    // KST_1001 in the active year: one entry of 40 and outgoing quantities of 4 and 6 that the
    // procedure must return. The type-N line, the branch-1 line and the look-alike code's line
    // must all be left out. The archive holds one outgoing quantity of 7.
    addMovement(aktif, "KST_1001", "320.01.001", "2026-01-05 10:00:00", 'G', 40);
    addMovement(aktif, "KST_1001", "120.34.001", "2026-03-01 09:00:00", 'C', 4);
    addMovement(aktif, "KST_1001", "120.06.001", "2026-02-01 09:00:00", 'C', 6);
    addMovement(aktif, "KST_1001", "120.34.001", "2026-02-15 09:00:00", 'C', 1, "N");
    addMovement(aktif, "KST_1001", "120.34.001", "2026-02-20 09:00:00", 'C', 9, "H", 1);
    addMovement(aktif, "KSTX1001", "120.34.001", "2026-02-10 09:00:00", 'C', 2);
    addMovement("TBLSTHAR_ARSIV", "KST_1001", "120.34.001", "2025-06-01 09:00:00", 'C', 7);
}

// Every product gets LISTE_FIAT 100. ARAMA_METNI is precomputed with productSearchText from the
// code, the name and the brand, with an empty third argument.
void TestStokProcedures::addProduct(const QString &code, const QString &name, const QString &brand,
                                    int group)
{
    m_db->execute("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, MUADILID, "
                  "ARAMA_METNI) VALUES (:KOD, :AD, :MARKA, 100, :GRUP, :ARAMA)",
                  {{"KOD", code},
                   {"AD", name},
                   {"MARKA", brand},
                   {"GRUP", group},
                   {"ARAMA", server::productSearchText(code, name, QString(), brand)}});
}

// FISNO 'F1', STHAR_NF 50, STHAR_KDV 20 and the description 'NOT' are fixed for every movement.
// The one-letter direction is stored as text, and type and branch default to H and 0.
void TestStokProcedures::addMovement(const QString &table, const QString &code,
                                     const QString &account, const QString &day, char direction,
                                     double quantity, const QString &type, int branch)
{
    // The table names are the test's own.
    m_erp->execute(QStringLiteral("INSERT INTO %1 (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, "
                                 "STHAR_TARIH, SUBE_KODU, STHAR_NF, STHAR_KDV, STHAR_HTUR, "
                                 "STHAR_CARIKOD, STHAR_ACIKLAMA) VALUES (:KOD, 'F1', :MIKTAR, "
                                 ":GC, :TARIH, :SUBE, 50, 20, :TIP, :CARI, 'NOT')")
                      .arg(table),
                  {{"KOD", code},
                   {"MIKTAR", quantity},
                   {"GC", QString(QChar::fromLatin1(direction))},
                   {"TARIH", day},
                   {"SUBE", branch},
                   {"TIP", type},
                   {"CARI", account}});
}

// The default login is a null QString variant, which stands for no representative in
// representativeSeesHisAccounts.
db::ResultSet TestStokProcedures::movements(const QVariant &code, const QVariant &year,
                                            const QVariant &login)
{
    return m_db->query(
        movementsCall,
        {{"STOKKODU", code}, {"SUBEKODU", 0}, {"YIL", year}, {"PLASIYERKODU", login}});
}

void TestStokProcedures::movementsOfAProductInOneYear()
{
    // In date order the three rows are 5 January (G 40 from 320.01.001), 1 February (C 6) and 1
    // March (C 4).
    const db::ResultSet rows = movements("KST_1001", "TBLSTHAR_AKTIF");
    // Date order; type 'N', branch 1 and the look-alike code are left out.
    QCOMPARE(column(rows, "STHAR_CARIKOD"),
             (QStringList{"320.01.001", "120.06.001", "120.34.001"}));
    QCOMPARE(column(rows, "CLC_GIRIS_MIK"), (QStringList{"40", "0", "0"}));
    QCOMPARE(column(rows, "CLC_CIKIS_MIK"), (QStringList{"0", "6", "4"}));
    // BAKIYE is per row, incoming minus outgoing, and not a running total: a running total would
    // read 40, 34, 30.
    QCOMPARE(column(rows, "BAKIYE"), (QStringList{"40", "-6", "-4"}));
    // ACIKLAMA is the account's name from TBLCASABIT when one exists. For 320.01.001, which has
    // none, it falls back to the movement's own description, 'NOT'.
    QCOMPARE(column(rows, "ACIKLAMA"), (QStringList{"NOT", "ANKARA PARÇA", "ŞAHİN OTO"}));
    // 60 is the net price 50 plus 20 percent VAT: 50 × 1.20.
    QCOMPARE(rows.value(0, "KDVLI").toDouble(), 60.0);
    for (const char *name : {"INCKEYNO", "STOK_KODU", "FISNO", "STHAR_TARIH", "DEPO_KODU",
                             "STHAR_DOVTIP", "STHAR_DOVFIAT", "STHAR_GCKOD", "STHAR_HTUR"})
        QVERIFY2(rows.hasColumn(name), name);
    // The other year, and a code in other letter case.
    QCOMPARE(column(movements("kst_1001", "TBLSTHAR_ARSIV"), "CLC_CIKIS_MIK"), QStringList{"7"});
    // '%' is compared as a literal character, not as a wildcard, so a pattern matches no code.
    QCOMPARE(movements("KST%", "TBLSTHAR_AKTIF").rowCount(), 0);
}

// A null login and a login with no restriction rows both see all three accounts, including
// 320.01.001, which has no representative. "bolge1" is written in lower case and must still match
// BOLGE1's two rows.
void TestStokProcedures::representativeSeesHisAccounts_data()
{
    QTest::addColumn<QVariant>("login");
    QTest::addColumn<QStringList>("accounts");
    const QStringList all{"320.01.001", "120.06.001", "120.34.001"};
    QTest::newRow("no representative") << QVariant(QMetaType(QMetaType::QString)) << all;
    QTest::newRow("login without restriction") << QVariant("MERKEZ") << all;
    QTest::newRow("one representative's accounts")
        << QVariant("PLS01") << QStringList{"120.34.001"};
    QTest::newRow("a regional manager's")
        << QVariant("bolge1") << QStringList{"120.06.001", "120.34.001"};
}

void TestStokProcedures::representativeSeesHisAccounts()
{
    QFETCH(QVariant, login);
    QFETCH(QStringList, accounts);
    QCOMPARE(column(movements("KST_1001", "TBLSTHAR_AKTIF", login), "STHAR_CARIKOD"), accounts);
}

void TestStokProcedures::yearTableMustBeListed_data()
{
    // Each refused value must raise a DbError whose text contains the fragment. "@YIL" marks a
    // refusal before any table is touched, and "no such table" comes from the database itself.
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("error");
    QTest::newRow("not in the year list") << "TBLSIPATRA"
                                          << "@YIL";
    // The value is present in TB_STOKTABLO, yet it is still refused because it is not a plain
    // name.
    QTest::newRow("listed, not a plain name") << "X; DROP TABLE Y"
                                              << "@YIL";
    QTest::newRow("a statement around a listed one") << "TBLSTHAR_AKTIF --"
                                                     << "@YIL";
    QTest::newRow("empty") << ""
                           << "@YIL";
    // This name passes the list check, so the error comes from the missing table instead of from
    // the @YIL check.
    QTest::newRow("listed but missing") << "TBLSTHAR_YOK"
                                        << "no such table";
}

void TestStokProcedures::yearTableMustBeListed()
{
    QFETCH(QString, year);
    QFETCH(QString, error);
    try {
        movements("KST_1001", year);
        // Reached only when the call returned without throwing.
        QFAIL("refused table accepted");
    } catch (const db::DbError &e) {
        QVERIFY2(e.text().contains(error), qPrintable(e.text()));
    }
    // The year list must still hold its four seeded rows after each refused value.
    QCOMPARE(m_db->query("SELECT COUNT(*) FROM TB_STOKTABLO").value(0, 0).toInt(), 4);
}

void TestStokProcedures::quickStock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("codes");
    // With no text, brand or group the result is empty, not every product.
    QTest::newRow("no criterion") << ""
                                  << ""
                                  << "" << QStringList();
    // "balata" is folded before comparing, so it matches both BALATASI and BALATA. Rows come
    // ordered by code.
    QTest::newRow("folded text") << "balata"
                                 << ""
                                 << "" << QStringList{"FRN-0001", "FRN-0002"};
    QTest::newRow("text in Turkish letters") << "AMORTİSÖR"
                                             << ""
                                             << "" << QStringList{"AMR-0001"};
    // The folded brand matches the stored "ÖZGÜR OTO".
    QTest::newRow("brand folded") << ""
                                  << "ozgur oto"
                                  << "" << QStringList{"FRN-0001"};
    QTest::newRow("group alone") << ""
                                 << ""
                                 << "5" << QStringList{"AMR-0001", "FRN-0002"};
    QTest::newRow("text and group") << "FREN"
                                    << ""
                                    << "5" << QStringList{"FRN-0002"};
    // FRN-0001 does have MUADILID 0, yet group 0 counts as no criterion, so nothing is returned.
    QTest::newRow("group 0 is no group") << ""
                                         << ""
                                         << "0" << QStringList();
}

void TestStokProcedures::quickStock()
{
    QFETCH(QString, text);
    QFETCH(QString, brand);
    QFETCH(QString, group);
    QFETCH(QStringList, codes);
    const db::ResultSet rows = quick(text, brand, group);
    QCOMPARE(column(rows, "STOK_KODU"), codes);
    // The first nine columns are fixed in name and order, and 22 columns come back even when there
    // are no rows.
    QCOMPARE(rows.columns().mid(0, 9),
             (QStringList{"IMG", "STOK_KODU", "STOK_ADI", "URETICI_KODU", "STOK_BAKIYE", "SATIS1",
                          "MUADIL_KOD", "MARKA", "GRUP_KODU"}));
    QCOMPARE(rows.columnCount(), 22);
    // MUADIL_KOD carries the product's MUADILID; for group 5 the first row, AMR-0001, reads 5.
    if (group == "5")
        QCOMPARE(rows.value(0, "MUADIL_KOD").toInt(), 5);

    // Checked on every data row: a group that is not a number makes the procedure fail.
    QVERIFY_THROWS_EXCEPTION(db::DbError, quick(QString(), QString(), "beş"));
}

db::ResultSet TestStokProcedures::quick(const QString &text, const QString &brand,
                                        const QString &group)
{
    return m_db->query(quickCall, {{"METIN", text}, {"MARKA", brand}, {"MUADILID", group}});
}

void TestStokProcedures::wordCorrectionRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("searched");
    // The wrong spelling is replaced by its correct word and the result is in upper case.
    QTest::newRow("a wrong spelling") << "baleta"
                                      << "BALATA";
    // Words are split on blanks and semicolons and rejoined with one blank. "x" is upper-cased
    // even though it is not corrected.
    QTest::newRow("separated by blanks and semicolons") << "PALATA; x"
                                                        << "BALATA X";
    // Both the text and the list are folded, so "AMORTİZÖR ön" becomes AMORTIZOR ON before
    // AMORTIZOR is replaced.
    QTest::newRow("folded before comparing") << "AMORTİZÖR ön"
                                             << "AMORTISOR ON";
    // Only whole words are compared, so BALETA inside BALETASI is not replaced.
    QTest::newRow("inside a longer word it stays") << "BALETASI"
                                                   << "BALETASI";
    // "bujı" folds to BUJI, which is replaced by the two-word correct form.
    QTest::newRow("the correct word of two words") << "bujı"
                                                   << "BUJI SETI";
    // When nothing matches, the original text comes back unchanged, lower case included.
    QTest::newRow("nothing to correct keeps the text") << "fren diski"
                                                       << "fren diski";
}

void TestStokProcedures::wordCorrectionRules()
{
    QFETCH(QString, text);
    QFETCH(QString, searched);
    // Each pair is a correct word and its wrong spellings, separated here by commas, semicolons
    // and line breaks. The four pairs give three corrections: the pair with no wrong spellings
    // adds none.
    const QList<server::WordCorrection> corrections =
        server::wordCorrections({{"BALATA", "BALETA, PALATA;BALATE"},
                                 {"AMORTISOR", "AMORTIZOR\nAMORTSOR"},
                                 {"BUJI SETI", "BUJI"},
                                 {"BOS", ""}});
    QCOMPARE(corrections.size(), 3);
    QCOMPARE(server::correctedSearchText(text, corrections), searched);
}

void TestStokProcedures::productListSearchesCorrectedWords_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("corrected") << "ap_Liste"
                               << "BALETA" << QStringList{"FRN-0001", "FRN-0002"};
    // "baleta ön" becomes BALATA ON, which only FRN-0001's "FREN BALATASI ÖN" satisfies.
    QTest::newRow("corrected, catalogue view") << "ap_ListeNew"
                                               << "baleta ön" << QStringList{"FRN-0001"};
    QTest::newRow("a correct word stays") << "ap_Liste"
                                          << "BALATA" << QStringList{"FRN-0001", "FRN-0002"};
    // BALETAS is not a listed wrong spelling, and so is searched as it stands and finds nothing.
    QTest::newRow("not a correction") << "ap_Liste"
                                      << "BALETAS" << QStringList();
}

void TestStokProcedures::productListSearchesCorrectedWords()
{
    QFETCH(QString, procedure);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    // The correction row is inserted on the first data row only; the later rows find it already
    // there.
    if (m_db->query("SELECT COUNT(*) FROM tb_robot").value(0, 0).toInt() == 0)
        m_db->execute(
            "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('BALATA', 'BALETA, PALATA')");
    QCOMPARE(listed(procedure, text), codes);
}

QStringList TestStokProcedures::listed(const QString &procedure, const QString &text)
{
    // Only the text and the account vary; the other filters are empty or false, with ISPLASIYER
    // true.
    const db::Params params{{"METIN", text},     {"MARKA", ""},       {"CARIKOD", "120.34.001"},
                            {"ANAGRUP", ""},     {"ALTGRUP1", ""},    {"ALTGRUP2", ""},
                            {"ARACMARKA", ""},   {"ARACMODEL", ""},   {"MUADIL", ""},
                            {"TAMAMLAYICI", ""}, {"STOKDURUM", ""},   {"KMP", false},
                            {"YENI", false},     {"ISPLASIYER", true}};
    // The column name is read in lower case, as these procedures return it.
    return column(m_db->query(QString::fromLatin1(listCall).arg(procedure), params), "stok_kodu");
}

QTEST_MAIN(TestStokProcedures)

#include "tst_stokprocedures.moc"
