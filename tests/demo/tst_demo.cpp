// The demo-data generator: files, the sqlite3 shell's view of them, logins and determinism.

#include "server/demo/generator/demogenerator.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shellListsEveryTableAndView_data();
    void shellListsEveryTableAndView();
    void loginsAreStoredAsDigests();
    void catalogueIsComplete();
    void sameOptionsSameData();
    void iniKeepsOtherSections();
    void demoLoginResults_data();
    void demoLoginResults();
    void terminalSectionIsAddedOnce();

private:
    QString shell(const QString &file, const QString &command);
    db::Connection &connection();

    QTemporaryDir m_dir;
    server::demo::DemoSummary m_summary;
    std::unique_ptr<db::Connection> m_connection;
};

void TestDemo::initTestCase()
{
    // Stop before generating if the temporary directory could not be made, because every generated
    // path below is built from it.
    QVERIFY(m_dir.isValid());
    server::install();
    server::demo::DemoOptions options;
    options.folder = m_dir.filePath(QStringLiteral("demo"));
    // Asks for 600 products; catalogueIsComplete expects the summary to report 602.
    // sameOptionsSameData repeats this same count so its comparison is like for like.
    options.products = 600;
    m_summary = server::demo::generateDemo(options);
    // Both database files must exist, because later slots open them by these paths.
    QVERIFY(QFile::exists(m_summary.orderDatabaseFile));
    QVERIFY(QFile::exists(m_summary.erpDatabaseFile));
}

db::Connection &TestDemo::connection()
{
    // Opened on first use, so slots that only use the sqlite3 shell or an ini file never open it.
    // Each later call returns the same connection.
    if (!m_connection) {
        m_connection = std::make_unique<db::Connection>(m_summary.connectionSettings());
        m_connection->open();
    }
    return *m_connection;
}

QString TestDemo::shell(const QString &file, const QString &command)
{
    // Looks up sqlite3 on the PATH on every call. An empty result is returned when it is absent,
    // and callers treat empty output as the sign to skip.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return QString();
    QProcess process;
    // The database file and the command go as separate arguments, so no quoting is needed. The
    // shell runs that one command against the file and exits.
    process.start(program, {file, command});
    // Waits up to 30 seconds and ignores the result, so whatever standard output has arrived by
    // then is returned.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestDemo::shellListsEveryTableAndView_data()
{
    // The order flag picks the order database or the ERP database. The objects column holds the
    // expected names separated by single spaces.
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("objects");
    // Names are given in mixed case, so the lookup below ignores case.
    QTest::newRow("order database")
        << true
        << QStringLiteral(
               "tb_ayarlar tb_carisabit tb_cariyetki tb_plasiyer tb_plasiyerkisit tb_kategori "
               "tb_marka "
               "tb_aracmodel tb_stoksabit tb_stokarama tb_stokarac tb_stokoem tb_depo tb_stokdepo "
               "tb_kosuliskonto tb_kampanya TB_DOVIZ TB_SUBELER tb_sepet TB_ARAMA "
               "tb_tamamlayici_urun "
               "tb_tamamlayici_urundetay tb_snlps_DigerOdemeSistemleri TB_EBELGE tb_semasurum "
               "VW_STOKDURUM VW_CARI VW_LISTE VW_MARKA VW_SATIS VW_SEPETSATIR vw_pls_aciksepet "
               "vw_musteri_aciksepet vw_tamamlayici_grupstok");
    QTest::newRow("ERP database") << false
                                  << QStringLiteral(
                                         "TBLSIPAMAS TBLSIPATRA TBLSTOKBIL TBLEVRAK TBLCASABIT "
                                         "TBLCAHAR tb_semasurum VW_CARIBAKIYE "
                                         "VW_MUSTERI_SIPARIS VW_SIPARIS_TESLIM");
}

void TestDemo::shellListsEveryTableAndView()
{
    QFETCH(bool, order);
    QFETCH(QString, objects);
    const QString file = order ? m_summary.orderDatabaseFile : m_summary.erpDatabaseFile;
    // Skips rather than fails when the shell is absent, since nothing can be checked without it.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 shell is not installed (scripts/deps installs it)");
    // .tables prints names in columns padded with spaces and newlines. Splitting on any run of
    // whitespace and dropping empty pieces leaves one entry per name.
    const QStringList listed =
        shell(file, QStringLiteral(".tables"))
            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &object : objects.split(QLatin1Char(' '))) {
        // On failure, the message shows the missing name and the full list the shell printed.
        QVERIFY2(listed.contains(object, Qt::CaseInsensitive),
                 qPrintable(object + QStringLiteral(" missing from: ") + listed.join(' ')));
    }
    // The shell reads the rows too, views included.
    const QString count =
        shell(file, order ? QStringLiteral("SELECT COUNT(*) FROM VW_LISTE;")
                          : QStringLiteral("SELECT COUNT(*) FROM VW_CARIBAKIYE;"));
    // Row counts read through the views must match the summary. VW_LISTE is checked against
    // products and VW_CARIBAKIYE against accounts.
    QCOMPARE(count.trimmed().toInt(), order ? m_summary.products : m_summary.accounts);
}

void TestDemo::loginsAreStoredAsDigests()
{
    db::Connection &db = connection();
    // Dealer 120.34.001 has four password columns. Columns 1 and 3 hold Md5Hex of
    // demoDealerPassword for that number, and column 4 is left null.
    const db::ResultSet dealer = db.query(QStringLiteral(
        "select sifre1,sifre2,sifre3,sifre4 from tb_carisabit where cari_kod='120.34.001'"));
    QCOMPARE(dealer.rowCount(), 1);
    QCOMPARE(dealer.value(0, QStringLiteral("sifre1")).toString(),
             Md5Hex(server::demo::demoDealerPassword(1)));
    QCOMPARE(dealer.value(0, QStringLiteral("sifre3")).toString(),
             Md5Hex(server::demo::demoDealerPassword(3)));
    QVERIFY(dealer.value(0, QStringLiteral("sifre4")).isNull());

    // Ordered by the login column so the list built below can be compared as one fixed sequence.
    const db::ResultSet users = db.query(QStringLiteral(
        "select plasiyer_giris_kodu, sifre, KULLANICI_TIPI from tb_plasiyer order by 1"));
    QStringList logins;
    for (int row = 0; row < users.rowCount(); ++row) {
        const QString login = users.value(row, 0).toString();
        logins << login;
        // MERKEZ must carry the office password and KULLANICI_TIPI 2. Every other login must carry
        // the representative password and type 1.
        const QString expected = login == QLatin1String("MERKEZ")
                                     ? Md5Hex(server::demo::demoOfficePassword())
                                     : Md5Hex(server::demo::demoRepresentativePassword());
        QCOMPARE(users.value(row, 1).toString(), expected);
        QCOMPARE(users.value(row, 2).toInt(), login == QLatin1String("MERKEZ") ? 2 : 1);
    }
    // Exactly these seven logins exist, in sorted order.
    QCOMPARE(logins,
             QStringList({"BOLGE1", "MERKEZ", "PLS01", "PLS02", "PLS03", "PLS04", "PLS05"}));
    const db::ResultSet restriction =
        db.query(QStringLiteral("SELECT PLASIYER_KODU FROM tb_plasiyerkisit WHERE "
                                "plasiyer_giris_kodu='BOLGE1' ORDER BY 1"));
    // BOLGE1 is limited to exactly two PLASIYER_KODU values.
    QCOMPARE(restriction.rowCount(), 2);
}

void TestDemo::catalogueIsComplete()
{
    db::Connection &db = connection();
    // Returns the first column of the first row as an int, which suits single COUNT queries.
    const auto count = [&](const QString &sql) {
        return db.query(sql).value(0, 0).toInt();
    };
    // The catalogue and the two products whose codes differ only by '_'.
    QCOMPARE(m_summary.products, 602);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit")), m_summary.products);
    // No product may have an empty ARAMA_METNI.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit WHERE ARAMA_METNI = ''")), 0);
    // More than ten distinct non-zero MUADILID groups must exist.
    QVERIFY(count(QStringLiteral(
                "SELECT COUNT(DISTINCT MUADILID) FROM tb_stoksabit WHERE MUADILID <> 0")) > 10);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM TBLEVRAK")) >= 12);
    // Every product flagged IMG = 1 must have at least one TBLEVRAK row under its STOK_KODU.
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit s WHERE IMG = 1 AND NOT EXISTS "
                             "(SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU)")),
        0);
    // Every product must have a tb_stokdepo row for DEPO_KODU 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit s WHERE NOT EXISTS "
                                  "(SELECT 1 FROM tb_stokdepo d WHERE d.STOK_KODU = s.STOK_KODU "
                                  "AND d.DEPO_KODU = 1)")),
             0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM VW_CARIBAKIYE WHERE BAKIYE_R <> 0")) > 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM vw_musteri_aciksepet")) > 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM vw_tamamlayici_grupstok")) > 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_GCKOD = 'C'")) > 0);

    // The pictures are real PNGs.
    const db::ResultSet picture = db.query(
        QStringLiteral(
            "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"),
        {{QStringLiteral("KOD"),
          db.query(QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE IMG = 1 LIMIT 1"))
              .value(0, 0)}});
    QVERIFY(picture.rowCount() >= 1);
    QCOMPARE(picture.value(0, QStringLiteral("UZANTI")).toString(), QStringLiteral("PNG"));
    // The stored bytes must begin with the standard PNG signature.
    QVERIFY(picture.value(0, QStringLiteral("BILGI")).toByteArray().startsWith("\x89PNG"));

    // Both kinds are there, and every stored picture decodes as the kind its name says.
    const db::ResultSet all = db.query(
        QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK"));
    QSet<QString> kinds;
    for (int row = 0; row < all.rowCount(); ++row) {
        const QString kind = all.value(row, QStringLiteral("UZANTI")).toString();
        kinds << kind;
        QImage image;
        // The extension is passed as the format hint, so the row fails when its bytes do not
        // decode as that format. The kind is printed on failure.
        QVERIFY2(image.loadFromData(all.value(row, QStringLiteral("BILGI")).toByteArray(),
                                    kind.toLatin1().constData()),
                 qPrintable(kind));
    }
    // Exactly PNG and JPG appear, and no other extension.
    QCOMPARE(kinds, (QSet<QString>{QStringLiteral("PNG"), QStringLiteral("JPG")}));
}

void TestDemo::sameOptionsSameData()
{
    server::demo::DemoOptions options;
    // A second generation goes into its own folder with the same options, leaving the first set
    // untouched.
    options.folder = m_dir.filePath(QStringLiteral("tekrar"));
    options.products = 600;
    const server::demo::DemoSummary again = server::demo::generateDemo(options);
    // Joins code, name, list price and MUADILID of every product into one string. Sorting by
    // STOK_KODU in the subquery fixes the order in which the values are joined.
    const QString query = QStringLiteral(
        "SELECT group_concat(STOK_KODU || STOK_ADI || LISTE_FIAT || MUADILID, '|') FROM "
        "(SELECT * FROM tb_stoksabit ORDER BY STOK_KODU)");
    const QString first = shell(m_summary.orderDatabaseFile, query);
    // Empty output is taken to mean the shell is missing.
    if (first.isEmpty())
        QSKIP("the sqlite3 shell is not installed (scripts/deps installs it)");
    // Both runs must give byte-identical strings, so generation depends only on the options.
    QCOMPARE(shell(again.orderDatabaseFile, query), first);
}

void TestDemo::iniKeepsOtherSections()
{
    // A separate ini file in the temporary directory, apart from the one generateDemo wrote.
    const QString ini = m_dir.filePath(QStringLiteral("Ayarlar.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written with CRLF line endings. It holds a Giris section plus a Connect section with Host
    // and Engine.
    file.write("[Giris]\r\nbayi_kodu=120.34.001\r\n[Connect]\r\nHost=abc\r\nEngine=SqlServer\r\n");
    file.close();
    server::demo::writeConnectSection(ini, QStringLiteral("siparis.db"), QStringLiteral("erp.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Compared byte for byte, so order and line endings count. Giris stays as it was, and Engine
    // becomes Embedded. OrderDatabase and ErpDatabase follow Engine, and the old Host is kept
    // after them.
    QCOMPARE(text, QByteArray("[Giris]\r\nbayi_kodu=120.34.001\r\n[Connect]\r\nEngine=Embedded\r\n"
                              "OrderDatabase=siparis.db\r\nErpDatabase=erp.db\r\nHost=abc\r\n"));
}

void TestDemo::demoLoginResults_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("representative");
    QTest::addColumn<int>("sonuc"); // -1: no row

    // Each row gives the plain password, the terminal number, whether the login is a
    // representative, and the expected SONUC. The expected values are taken as given.
    QTest::newRow("dealer") << "120.34.001"
                            << "bayi1" << 1 << false << 0;
    QTest::newRow("dealer terminal 3") << "120.34.001"
                                       << "bayi3" << 3 << false << 0;
    QTest::newRow("wrong password") << "120.34.001"
                                    << "bayi2" << 1 << false << 7;
    QTest::newRow("terminal without password") << "120.34.001"
                                               << "bayi1" << 4 << false << -1;
    QTest::newRow("unknown account") << "120.99.999"
                                     << "bayi1" << 1 << false << -1;
    QTest::newRow("login switched off") << "120.34.901"
                                        << "bayi1" << 1 << false << 6;
    QTest::newRow("main machine") << "120.34.902"
                                  << "bayi1" << 1 << false << 3;
    QTest::newRow("definition") << "120.34.903"
                                << "bayi1" << 1 << false << 2;
    // Account 120.34.002 logs in with demoInitialPassword on terminal 4.
    QTest::newRow("initial password")
        << "120.34.002" << server::demo::demoInitialPassword() << 4 << false << 0;
    QTest::newRow("representative") << "PLS01"
                                    << "plasiyer" << 1 << true << 0;
    QTest::newRow("representative wrong") << "PLS01"
                                          << "bayi1" << 1 << true << 7;
    QTest::newRow("office user") << "MERKEZ"
                                 << "merkez" << 1 << true << 0;
}

void TestDemo::demoLoginResults()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(int, terminal);
    QFETCH(bool, representative);
    QFETCH(int, sonuc);
    // The password is sent as Md5Hex of the plain text, the same form loginsAreStoredAsDigests
    // finds in the tables. @ISKONTROL is false for every row.
    db::ProcParams params = {
        db::ProcParam::in(QStringLiteral("@GIRISKODU"), code),
        db::ProcParam::in(QStringLiteral("@PASS"), Md5Hex(password)),
        db::ProcParam::in(QStringLiteral("@TERMINALNO"), terminal),
        db::ProcParam::in(QStringLiteral("@ISPLASIYER"), representative),
        db::ProcParam::in(QStringLiteral("@ISKONTROL"), false),
    };
    const db::ResultSet rows =
        connection().callProcedure(QStringLiteral("ap_LoginKontrol"), params);
    // A negative expected value means the procedure must return no row at all, so nothing else is
    // checked.
    if (sonuc < 0) {
        QCOMPARE(rows.rowCount(), 0);
        return;
    }
    // Otherwise exactly one row must come back, and its SONUC must match.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("SONUC")).toInt(), sonuc);
}

void TestDemo::terminalSectionIsAddedOnce()
{
    // This is the ini file written by the generateDemo call in initTestCase.
    const QString ini = m_summary.iniFile;
    // A fresh generation leaves both GirisSekli and TerminalNo at "1".
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli")), "1");
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("TerminalNo")), "1");
    // An installation switched to a representative terminal keeps it.
    IniYaz(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli"), QStringLiteral("0"));
    server::demo::writeTerminalSection(ini);
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli")), "0");
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("TerminalNo")), "1");
}

// Runs the private slots in declaration order, so initTestCase fills m_summary before any test
// reads it.
QTEST_GUILESS_MAIN(TestDemo)

#include "tst_demo.moc"
