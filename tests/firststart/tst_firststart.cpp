// A start without Ayarlar.ini and the demo tool: the demo goes into veri/, and no database is
// ever deleted or replaced unless the tool is told to.

#include "server/demo/generator/demogenerator.h"
#include "server/demo/generator/firststart.h"
#include "server/src/standin.h"

#include "core/common/globalnew.h"
#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using server::demo::FirstStart;

// The path of a built program under ORVENDO_BINARY_DIR/bin. If the variable is unset, the path
// resolves against the current directory.
QString binary(const char *name)
{
    return QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
        .filePath(QStringLiteral("bin/") + QLatin1String(name));
}

// The contents of every file in a folder tree, by relative path.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Maps each relative path to the SHA-256 of its contents, so two equal snapshots mean no file
    // was added, removed or changed. Empty folders leave no entry, and files that cannot be opened
    // are skipped.
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    const QStringList names = root.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        QFile file(root.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    for (const QString &sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries from a subfolder are stored under "subfolder/name", so "veri/erp.db" keeps its
        // place in the tree.
        const QMap<QString, QByteArray> inner = snapshot(root.filePath(sub));
        for (auto it = inner.begin(); it != inner.end(); ++it)
            files.insert(sub + u'/' + it.key(), it.value());
    }
    return files;
}

// The basket lines of the order database in a folder.
int basketLines(const QString &orderFile)
{
    // Opens the order database with the embedded engine and counts the rows of tb_sepet.
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    settings.orderDatabaseFile = orderFile;
    db::Connection connection(settings);
    connection.open();
    return connection.query(QStringLiteral("SELECT count(*) FROM tb_sepet")).value(0, 0).toInt();
}

// Runs a program offscreen, with its messages sent to stderr, so a GUI build can run without a
// display. Returns -1 after a 60-second timeout (the process is killed first), -2 if it crashed,
// and its exit code otherwise.
int run(const QString &program, const QStringList &arguments, QString *errors = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVENDO_MESSAGES_TO_STDERR"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

} // namespace

class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyFolderGetsTheDemoInVeri();
    void databasesWithoutSettingsAreLeftAlone_data();
    void databasesWithoutSettingsAreLeftAlone();
    void programStartKeepsTheBasket();
    void demoToolRefusesDatabasesUnlessForced();
    void failedDemoLeavesNoDatabase();
};

void TestFirstStart::initTestCase()
{
    server::install();
}

void TestFirstStart::emptyFolderGetsTheDemoInVeri()
{
    QTemporaryDir program;
    // In an empty folder the demo is written with 30 products into veri/, which leaves no database
    // in the folder itself.
    const FirstStart start = server::demo::prepareFirstStart(program.path(), 30);
    QCOMPARE(int(start.outcome), int(FirstStart::Outcome::DemoWritten));
    QVERIFY(QFile::exists(program.filePath(QStringLiteral("veri/siparis.db"))));
    QVERIFY(QFile::exists(program.filePath(QStringLiteral("veri/erp.db"))));
    QVERIFY(server::demo::databaseFilesIn(program.path()).isEmpty());

    // The settings point at them relative to the program folder, and the program finds them.
    const QString ini = program.filePath(QStringLiteral("Ayarlar.ini"));
    QCOMPARE(IniOku(ini, QStringLiteral("Connect"), QStringLiteral("OrderDatabase")),
             QStringLiteral("veri/siparis.db"));
    QCOMPARE(IniOku(ini, QStringLiteral("Connect"), QStringLiteral("ErpDatabase")),
             QStringLiteral("veri/erp.db"));
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli")),
             QStringLiteral("1"));
    const TProperties properties(program.path());
    // TProperties turns the relative path from the ini into an absolute path under the program
    // folder.
    QCOMPARE(properties.orderDatabaseFile(),
             QDir(program.path()).absoluteFilePath(QStringLiteral("veri/siparis.db")));

    // The next start finds its settings and does nothing.
    const QMap<QString, QByteArray> before = snapshot(program.path());
    // A second call finds Ayarlar.ini, returns Configured and leaves every file as it was.
    QCOMPARE(int(server::demo::prepareFirstStart(program.path(), 30).outcome),
             int(FirstStart::Outcome::Configured));
    QCOMPARE(snapshot(program.path()), before);
}

void TestFirstStart::databasesWithoutSettingsAreLeftAlone_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("beside the program") << QStringList{"siparis.db", "erp.db"};
    // Any database file counts, even a lone WAL journal, and so does either location: beside the
    // program or in veri/.
    QTest::newRow("in veri") << QStringList{"veri/siparis.db", "veri/erp.db"};
    QTest::newRow("an order database alone") << QStringList{"siparis.db"};
    QTest::newRow("a left-over journal") << QStringList{"veri/erp.db-wal"};
}

void TestFirstStart::databasesWithoutSettingsAreLeftAlone()
{
    QFETCH(QStringList, files);
    QTemporaryDir program;
    // veri/ is made for every row, so rows without files in it still have the folder in both
    // snapshots.
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("veri")));
    for (const QString &name : files) {
        QFile file(program.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("veri " + name.toUtf8());
    }
    const QMap<QString, QByteArray> before = snapshot(program.path());

    const FirstStart start = server::demo::prepareFirstStart(program.path(), 30);
    QCOMPARE(int(start.outcome), int(FirstStart::Outcome::DatabasesFound));
    // One entry per file placed, with no file dropped or counted twice.
    QCOMPARE(start.databases.size(), files.size());
    QCOMPARE(snapshot(program.path()), before); // no Ayarlar.ini either
    const QString message = server::demo::databasesWithoutSettingsMessage(start.databases);
    QVERIFY(message.startsWith(QStringLiteral("Ayarlar.ini bulunamadı")));
    QVERIFY(message.contains(QStringLiteral("hiçbir şey değiştirilmedi")));
    QVERIFY(message.contains(QDir::toNativeSeparators(program.filePath(files.first()))));
}

void TestFirstStart::programStartKeepsTheBasket()
{
    QVERIFY2(QFile::exists(binary("orvendo")), qPrintable(binary("orvendo")));
    QTemporaryDir program;
    // The program runs from a copy in the temporary folder, so its own folder is the one whose ini
    // has been removed.
    const QString copy = program.filePath(QStringLiteral("orvendo"));
    QVERIFY(QFile::copy(binary("orvendo"), copy));
    // An embedded installation beside the program, with a basket, whose Ayarlar.ini is lost.
    server::demo::DemoOptions options;
    options.folder = program.path();
    options.products = 30;
    // Databases with a filled basket, beside the program. Removing the ini afterwards leaves
    // databases without settings.
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    const int lines = basketLines(demo.orderDatabaseFile);
    QVERIFY(lines > 0);
    QVERIFY(QFile::remove(demo.iniFile));
    const QMap<QString, QByteArray> before = snapshot(program.path());

    QString errors;
    // The start ends with exit code 1, and the recorded warning goes to stderr.
    QCOMPARE(run(copy, {}, &errors), 1);
    QVERIFY2(errors.contains(QStringLiteral("ShowUyari(2): Ayarlar.ini bulunamadı")),
             qPrintable(errors));
    QCOMPARE(snapshot(program.path()), before);
    QCOMPARE(basketLines(demo.orderDatabaseFile), lines);
}

void TestFirstStart::demoToolRefusesDatabasesUnlessForced()
{
    QVERIFY2(QFile::exists(binary("orvendo-demo")), qPrintable(binary("orvendo-demo")));
    QTemporaryDir folder;
    QCOMPARE(run(binary("orvendo-demo"), {QStringLiteral("--products"), QStringLiteral("30"),
                                          folder.path()}),
             0);
    const QString order = folder.filePath(QStringLiteral("siparis.db"));
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    settings.orderDatabaseFile = order;
    {
        db::Connection connection(settings);
        connection.open();
        connection.execute(QStringLiteral("DELETE FROM tb_sepet"));
    }
    const QString ini = folder.filePath(QStringLiteral("Ayarlar.ini"));
    // A terminal identity that differs from the demo's value, to show that --force keeps the
    // existing ini entry.
    QVERIFY(IniYaz(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli"),
                   QStringLiteral("0")));
    const QMap<QString, QByteArray> before = snapshot(folder.path());

    // A second run is refused and changes nothing.
    QString errors;
    QCOMPARE(run(binary("orvendo-demo"),
                 {QStringLiteral("--products"), QStringLiteral("30"), folder.path()}, &errors),
             1);
    QVERIFY2(errors.contains(QStringLiteral("--force")), qPrintable(errors));
    QCOMPARE(snapshot(folder.path()), before);
    QCOMPARE(basketLines(order), 0);

    // With --force the databases are replaced; the terminal identity stays.
    QCOMPARE(run(binary("orvendo-demo"), {QStringLiteral("--products"), QStringLiteral("30"),
                                          QStringLiteral("--force"), folder.path()}),
             0);
    QVERIFY(basketLines(order) > 0);
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli")),
             QStringLiteral("0"));
    // The databases lie beside Ayarlar.ini here, so the path stays a bare file name.
    QCOMPARE(IniOku(ini, QStringLiteral("Connect"), QStringLiteral("OrderDatabase")),
             QStringLiteral("siparis.db"));
}

void TestFirstStart::failedDemoLeavesNoDatabase()
{
    // Ayarlar.ini cannot be written (a folder of that name): the run fails, says so, and takes
    // its databases away again, so that the next start is not mistaken for lost settings.
    QTemporaryDir program;
    // A folder named Ayarlar.ini keeps the settings file from being written.
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Ayarlar.ini")));
    server::demo::DemoOptions options;
    options.folder = program.filePath(QStringLiteral("veri"));
    // The databases go into veri/ while the ini goes into the program folder, so the cleanup check
    // can look at veri/ alone.
    options.iniFolder = program.path();
    options.products = 30;
    bool failed = false;
    try {
        server::demo::generateDemo(options);
    } catch (const db::DbError &error) {
        // Only a DbError whose text mentions the settings file counts. A run that throws nothing
        // leaves failed false, and other exception types escape the test.
        failed = error.text().contains(QStringLiteral("Ayar dosyası"));
    }
    QVERIFY(failed);
    QVERIFY(server::demo::databaseFilesIn(options.folder).isEmpty());
}

QTEST_GUILESS_MAIN(TestFirstStart)
#include "tst_firststart.moc"
