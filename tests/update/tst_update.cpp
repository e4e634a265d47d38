// The update's parts without windows: versions, the control file, entry paths, signatures, the
// new-version check against a real HTTPS server on 127.0.0.1, the real orvendo-updater on a
// scratch folder and the real orvendo-publish.

#include "updatetestdata.h"

#include "platform/update/updatecontrol.h"
#include "platform/update/updatepackage.h"
#include "platform/update/updateversion.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace update;

namespace {

// Builds the path of a built helper program under bin/ of the folder named by ORVENDO_BINARY_DIR;
// if that variable is unset, QDir gets an empty path and the result is relative to the current
// folder.
QString tool(const char *name)
{
    return QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
        .filePath(QStringLiteral("bin/") + QLatin1String(name));
}

// Creates the parent folders first, so callers can name files deep in a scratch tree; returns
// false when the file cannot be opened or not every byte was written.
bool writeFile(const QString &file, const QByteArray &bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    // Execute bits for owner, group and others are needed wherever the updater or the publish tool
    // has to start the file or carry its mode into a package.
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return true;
}

// A program that leaves a marker: its working folder, a variable of its environment, whether
// the process it had to wait for had finished, and which version it is.
QByteArray markerProgram(const QString &version)
{
    // The braces send all four echoes into the one marker file, one line each: working folder, the
    // value of ORVENDO_TEST_ENV, "bitti" if the file named by ORVENDO_TEST_WAITED exists and
    // "erken" otherwise, then the version. The updater tests read those lines by index 0 to 3.
    return QStringLiteral("#!/bin/sh\n"
                          "{ pwd; echo \"$ORVENDO_TEST_ENV\";"
                          " if [ -f \"$ORVENDO_TEST_WAITED\" ]; then echo bitti; else echo erken; fi;"
                          " echo %1; } > \"$ORVENDO_TEST_MARKER\"\n")
        .arg(version)
        .toUtf8();
}

} // namespace

// Qt Test runs the private slots in declaration order, and each slot with a _data partner runs
// once per row that partner adds.
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void controlFileRoundTrip();
    void controlFileRefused_data();
    void controlFileRefused();
    void entryPaths_data();
    void entryPaths();
    void signatures();
    void newVersionCheck_data();
    void newVersionCheck();
    void accountTravelsOnlyOverTls();
    void plainAddressesRefused_data();
    void plainAddressesRefused();
    void updaterWaitsSwapsAndRestarts();
    void updaterRestoresOldFilesWhenSwapFails();
    void updaterGivesUpAfterWaiting();
    void publishTool();
};

// Every row is judged against testdata::running, 1.0.0.1. "numbers, not text" holds because 10 > 1
// as numbers, even though "10" sorts before "2" as text.
void TestUpdate::versions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("newerThanRunning");
    QTest::newRow("same") << "1.0.0.1" << true << false;
    QTest::newRow("next build") << "1.0.0.2" << true << true;
    QTest::newRow("blanks around") << "  1.0.0.2 " << true << true;
    QTest::newRow("numbers, not text") << "1.0.0.10" << true << true;
    QTest::newRow("older") << "0.9.9.9" << true << false;
    QTest::newRow("higher minor") << "1.1.0.0" << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("three parts") << "1.0.2" << false << false;
    QTest::newRow("five parts") << "1.0.0.2.1" << false << false;
    QTest::newRow("letters") << "1.0.0.b" << false << false;
    QTest::newRow("sign") << "1.0.-1.2" << false << false;
    QTest::newRow("empty part") << "1..0.2" << false << false;
    QTest::newRow("blank inside") << "1.0. 0.2" << false << false;
}

void TestUpdate::versions()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, newerThanRunning);
    QCOMPARE(parseVersion(text).has_value(), valid);
    // Rows with an invalid version also expect false here, so an unreadable version is never
    // offered as newer.
    QCOMPARE(isNewer(text, testdata::running), newerThanRunning);
    // The reverse direction: when text is invalid, the running version must not count as newer
    // than it either, so a bad version is never taken as older.
    QVERIFY(!isNewer(testdata::running, text) || valid);
}

void TestUpdate::controlFileRoundTrip()
{
    const testdata::Offer offer = testdata::makeOffer(testdata::newer,
                                                      testdata::programFiles(testdata::newer));
    const std::optional<UpdateControl> read = UpdateControl::parse(offer.control.toText());
    QVERIFY(read);
    QCOMPARE(read->version, testdata::newer);
    // The package name is built from the version, giving "orvendo-1.0.0.2.tar.gz" for 1.0.0.2.
    QCOMPARE(read->package, QStringLiteral("orvendo-1.0.0.2.tar.gz"));
    QCOMPARE(read->size, qint64(offer.package.size()));
    QCOMPARE(read->sha256,
             QCryptographicHash::hash(offer.package, QCryptographicHash::Sha256).toHex());
    QCOMPARE(read->signature, QStringLiteral("orvendo-1.0.0.2.tar.gz.sig"));
    QCOMPARE(read->notes, QStringLiteral("Arama daha hızlı.\nSepette karton uyarısı."));
    QCOMPARE(read->date, offer.control.date);
    // Time is compared to the minute only, so seconds in the built control need not survive the
    // text form.
    QCOMPARE(read->time.toString("hh:mm"), offer.control.time.toString("hh:mm"));
    // Windows line ends read the same.
    QByteArray crlf = offer.control.toText();
    // Every \n becomes \r\n, so each line then ends in a carriage return that the parser has to
    // drop before the hash still reads the same.
    crlf.replace("\n", "\r\n");
    QCOMPARE(UpdateControl::parse(crlf)->sha256, read->sha256);
}

// head is a valid section with version, date and time, so each row built from it is refused
// because of its single changed or missing field. sha is 64 hex characters, the length of a hex
// SHA-256.
void TestUpdate::controlFileRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray sha(64, 'a');
    const QByteArray head = "[Guncelleme]\nVersiyon=1.0.0.2\nTarih=05/03/2025\nSaat=14:30\n";
    QTest::newRow("no section") << QByteArray("Versiyon=1.0.0.2\n");
    QTest::newRow("html page") << QByteArray("<html><body>404</body></html>");
    QTest::newRow("bad version") << QByteArray("[Guncelleme]\nVersiyon=1.0\n");
    QTest::newRow("no version") << QByteArray("[Guncelleme]\nTarih=05/03/2025\n");
    QTest::newRow("bad date") << QByteArray("[Guncelleme]\nVersiyon=1.0.0.2\nTarih=2025-03-05\n");
    QTest::newRow("package outside the folder")
        << head + "Paket=../orvendo.tar.gz\nBoyut=10\nSHA256=" + sha + "\n";
    QTest::newRow("package path") << head + "Paket=/etc/passwd\nBoyut=10\nSHA256=" + sha + "\n";
    QTest::newRow("signature outside the folder")
        << head + "Paket=p.tar.gz\nBoyut=10\nSHA256=" + sha + "\nImza=../p.sig\n";
    QTest::newRow("no hash") << head + "Paket=p.tar.gz\nBoyut=10\n";
    QTest::newRow("short hash") << head + "Paket=p.tar.gz\nBoyut=10\nSHA256=abc\n";
    QTest::newRow("no size") << head + "Paket=p.tar.gz\nSHA256=" + sha + "\n";
    QTest::newRow("negative size") << head + "Paket=p.tar.gz\nBoyut=-5\nSHA256=" + sha + "\n";
}

// A refusal must give both an empty result and a filled error text.
void TestUpdate::controlFileRefused()
{
    QFETCH(QByteArray, text);
    QString error;
    QVERIFY(!UpdateControl::parse(text, &error));
    QVERIFY(!error.isEmpty());
}

// An empty expected path means safeEntryPath refuses the name. Accepted names come back
// normalized, for example "./lib/./a.so" becomes "lib/a.so".
void TestUpdate::entryPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "orvendo" << "orvendo";
    QTest::newRow("folder") << "lib/a.so" << "lib/a.so";
    QTest::newRow("dot slash") << "./lib/./a.so" << "lib/a.so";
    QTest::newRow("parent") << "../a" << "";
    QTest::newRow("parent inside") << "lib/../../a" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("backslash") << "..\\a" << "";
    QTest::newRow("drive") << "C:/a" << "";
    QTest::newRow("only dots") << "./." << "";
    QTest::newRow("empty") << "" << "";
}

void TestUpdate::entryPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(safeEntryPath(name), path);
}

// Signs and verifies with the test keys from disk, then breaks one input at a time: an added
// trailing byte, a signature made with the other key, an empty public key, and a five-byte
// signature that cannot be one.
void TestUpdate::signatures()
{
    const QByteArray data = "paket içeriği";
    const QByteArray signature = signEd25519(data, testdata::testKey());
    QVERIFY(!signature.isEmpty());
    QVERIFY(verifyEd25519(data, signature, testdata::testPublicKey()));
    QCOMPARE(publicKeyOf(testdata::testKey()), testdata::testPublicKey());
    QVERIFY(!verifyEd25519(data + ' ', signature, testdata::testPublicKey()));
    QVERIFY(!verifyEd25519(data, signEd25519(data, testdata::otherKey()),
                           testdata::testPublicKey()));
    QVERIFY(!verifyEd25519(data, signature, QByteArray()));
    QVERIFY(!verifyEd25519(data, "bozuk", testdata::testPublicKey()));
    // A private key is no public key, and no key of another kind signs.
    QVERIFY(!verifyEd25519(data, signature, testdata::testKey()));
    QVERIFY(signEd25519(data, testdata::testPublicKey()).isEmpty());
}

// In served, a version serves a full offer, "version no files" serves only a control file, an
// empty string serves nothing, and "garbage" serves HTML under the control file's name. expected
// is what NewVersionCheck returns, true only in the NewVersion row.
void TestUpdate::newVersionCheck_data()
{
    QTest::addColumn<QString>("served"); // "" nothing; "garbage" an unreadable file
    QTest::addColumn<bool>("trustCa");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("status");
    QTest::newRow("newer") << "1.0.0.2" << true << true << true << int(CheckResult::NewVersion);
    QTest::newRow("same") << "1.0.0.1" << true << true << false << int(CheckResult::NoNewVersion);
    QTest::newRow("older") << "1.0.0.0" << true << true << false << int(CheckResult::NoNewVersion);
    QTest::newRow("newer without files")
        << "1.0.0.3 no files" << true << true << false << int(CheckResult::NoFiles);
    QTest::newRow("no control file") << "" << true << true << false
                                     << int(CheckResult::NothingOnServer);
    QTest::newRow("unreadable") << "garbage" << true << true << false
                                << int(CheckResult::NothingOnServer);
    QTest::newRow("certificate not trusted")
        << "1.0.0.2" << false << true << false << int(CheckResult::NoConnection);
    QTest::newRow("unreachable") << "1.0.0.2" << true << false << false
                                 << int(CheckResult::NoConnection);
}

void TestUpdate::newVersionCheck()
{
    QFETCH(QString, served);
    QFETCH(bool, trustCa);
    QFETCH(bool, reachable);
    QFETCH(bool, expected);
    QFETCH(int, status);
    // The server takes its certificate from the test tls folder. Whether the client trusts it
    // depends only on caFile further down.
    HttpsServer server(testdata::dir() + QStringLiteral("/tls"));
    QVERIFY(server.listen());
    if (served == QLatin1String("garbage"))
        server.setFile(QStringLiteral("/Kestrava/MOupdate.inf"), "<html>hata</html>");
    else if (served.endsWith(QLatin1String("no files")))
        testdata::serveControl(server, served.section(QLatin1Char(' '), 0, 0));
    else if (!served.isEmpty())
        testdata::serve(server, testdata::makeOffer(served, testdata::programFiles(served)));
    // The address is read while the server still listens, so after close() in the unreachable row
    // it names a port where nothing answers.
    const QString address = server.address();
    if (!reachable)
        server.close();

    QTemporaryDir program;
    WebUpdate kit;
    WebUpdateConfig config;
    config.address = address;
    // With no CA file, the test certificate is not trusted, and the check must end in NoConnection
    // just like an unreachable server.
    config.caFile = trustCa ? testdata::caFile() : QString();
    config.build = testdata::build;
    config.programDir = program.path();
    config.currentVersion = testdata::running;
    config.logFile = program.filePath(QStringLiteral("UPDATE.LOG"));
    kit.configure(config);
    // The control file's URL is the address followed by /<build>/MOupdate.inf; the build here is
    // Kestrava.
    QCOMPARE(kit.controlUrl().toString(), address + QStringLiteral("/Kestrava/MOupdate.inf"));
    QCOMPARE(int(kit.check().status), status);
    // check() and NewVersionCheck() each run a check; both must agree with the row.
    QCOMPARE(kit.NewVersionCheck(), expected);
    // Nothing here depends on the current folder.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("UPDATE.LOG")))
            || QDir::current() == QDir(program.path()));
    // A log is written in every row, the failing ones included.
    QVERIFY(QFileInfo::exists(config.logFile));
}

void TestUpdate::accountTravelsOnlyOverTls()
{
    HttpsServer server(testdata::dir() + QStringLiteral("/tls"));
    QVERIFY(server.listen());
    testdata::serveControl(server, testdata::newer);
    QTemporaryDir program;
    const QString password = QStringLiteral("Gizli:Parola-42");
    WebUpdate kit;
    WebUpdateConfig config;
    // An account written into the address is taken out of it.
    config.address = QStringLiteral("https://bayi:%1@127.0.0.1:%2/")
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(password)))
                         .arg(server.port());
    config.caFile = testdata::caFile();
    config.build = testdata::build;
    config.programDir = program.path();
    config.currentVersion = testdata::running;
    config.logFile = program.filePath(QStringLiteral("UPDATE.LOG"));
    kit.configure(config);
    // The stored address keeps no account after configure, so nothing that prints the address can
    // leak it.
    QVERIFY(!kit.config().address.contains(QStringLiteral("bayi")));
    // Only a control file is served, so the result is NoFiles, and exactly one request must reach
    // the server; no package or signature is fetched.
    QCOMPARE(kit.check().status, CheckResult::NoFiles);
    QCOMPARE(server.requests().size(), 1);
    const HttpsServer::Request &request = server.requests().first();
    QCOMPARE(request.path, QByteArray("/Kestrava/MOupdate.inf"));
    QCOMPARE(request.userAgent, QByteArray("TWebUpdate"));
    // The header carries Basic with the base64 of "bayi:" plus the decoded password. The
    // percent-encoding used in the URL is undone before sending.
    QCOMPARE(request.authorization,
             "Basic " + (QStringLiteral("bayi:") + password).toUtf8().toBase64());

    // A failure's text names the address, never the account.
    server.close();
    QCOMPARE(kit.check().status, CheckResult::NoConnection);
    const QByteArray log = testdata::readFile(config.logFile);
    QVERIFY(log.contains("Kestrava/MOupdate.inf"));
    QVERIFY(!log.contains(password.toUtf8()));
    QVERIFY(!log.contains(QUrl::toPercentEncoding(password)));
    QVERIFY(!log.contains("bayi:"));
}

// An empty address is accepted without error, yet it leaves the kit unconfigured (see the
// configured() check).
void TestUpdate::plainAddressesRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://127.0.0.1:1/guncelleme" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("http") << "http://127.0.0.1/guncelleme" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
    QTest::newRow("file") << "file:///tmp/guncelleme" << false;
    QTest::newRow("no scheme") << "127.0.0.1/guncelleme" << false;
}

void TestUpdate::plainAddressesRefused()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    WebUpdate kit;
    WebUpdateConfig config;
    config.address = address;
    config.password = QStringLiteral("parola");
    // configure must throw std::invalid_argument for every scheme but https, and its message must
    // start with the expected text.
    bool thrown = false;
    try {
        kit.configure(config);
    } catch (const std::invalid_argument &error) {
        thrown = true;
        QVERIFY(QString::fromStdString(error.what()).startsWith(
            QStringLiteral("Güncelleme adresi https:// ile başlamalı")));
    }
    QCOMPARE(thrown, !accepted);
    // configured() is true only for an accepted, non-empty address.
    QCOMPARE(kit.configured(), accepted && !address.isEmpty());
    // After a refused configure, a check must report no new version instead of using the plain
    // address.
    if (!accepted)
        QVERIFY(!kit.NewVersionCheck());
}

// Lays out a program folder with old files and a settings file, a hidden staging folder inside it,
// and new files in staging/files. After the update, new files must replace old ones, added files
// must appear, and the settings file must stay untouched.
void TestUpdate::updaterWaitsSwapsAndRestarts()
{
    QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("program"));
    const QString staging = target + QStringLiteral("/.guncelleme-abc123");
    const QString source = staging + QStringLiteral("/files");
    const QString work = scratch.filePath(QStringLiteral("calisma"));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(writeFile(target + QStringLiteral("/orvendo"), markerProgram("eski"), true));
    QVERIFY(writeFile(target + QStringLiteral("/lib/veri.txt"), "eski veri"));
    QVERIFY(writeFile(target + QStringLiteral("/Ayarlar.ini"), "[Connect]\n"));
    QVERIFY(writeFile(source + QStringLiteral("/orvendo"), markerProgram("yeni"), true));
    QVERIFY(writeFile(source + QStringLiteral("/lib/veri.txt"), "yeni veri"));
    QVERIFY(writeFile(source + QStringLiteral("/share/yeni.txt"), "eklenen"));

    // The program the updater waits for: it leaves a file as it ends.
    const QString waited = scratch.filePath(QStringLiteral("bitti"));
    // Stands in for the running program: it ends after one second and touches "waited" as it ends.
    // The marker program prints "bitti" only if the updater restarted it after that.
    QProcess program;
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("sleep 1; touch '%1'").arg(waited)});
    QVERIFY(program.waitForStarted());

    const QString marker = scratch.filePath(QStringLiteral("iz"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVENDO_TEST_ENV"), QStringLiteral("ortam-degeri"));
    env.insert(QStringLiteral("ORVENDO_TEST_WAITED"), waited);
    env.insert(QStringLiteral("ORVENDO_TEST_MARKER"), marker);
    QProcess updater;
    updater.setProcessEnvironment(env);
    updater.start(tool("orvendo-updater"),
                  {"--pid", QString::number(program.processId()), "--source", source, "--target",
                   target, "--program", target + QStringLiteral("/orvendo"), "--workdir", work,
                   "--cleanup", staging, "--log", scratch.filePath(QStringLiteral("UPDATE.LOG"))});
    // The updater must exit with 0 within 30 s. The restarted program can still be writing after
    // that, so the marker is polled for up to 20 s.
    QVERIFY(updater.waitForFinished(30000));
    QCOMPARE(updater.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(testdata::readFile(marker).split('\n').size() >= 4, 20000);

    const QList<QByteArray> lines = testdata::readFile(marker).split('\n');
    // Both sides are made canonical, so links in the temporary path cannot make the same folder
    // compare unequal. The first line proves --workdir became the working folder.
    QCOMPARE(QFileInfo(QString::fromUtf8(lines.at(0))).canonicalFilePath(),
             QFileInfo(work).canonicalFilePath());
    QCOMPARE(lines.at(1), QByteArray("ortam-degeri"));
    QCOMPARE(lines.at(2), QByteArray("bitti"));
    QCOMPARE(lines.at(3), QByteArray("yeni"));
    QCOMPARE(testdata::readFile(target + QStringLiteral("/lib/veri.txt")), QByteArray("yeni veri"));
    QCOMPARE(testdata::readFile(target + QStringLiteral("/share/yeni.txt")), QByteArray("eklenen"));
    QCOMPARE(testdata::readFile(target + QStringLiteral("/Ayarlar.ini")), QByteArray("[Connect]\n"));
    // --cleanup must remove the staging folder.
    QVERIFY(!QFileInfo::exists(staging));
    // The listing includes hidden entries and is sorted by name, so exactly these four entries
    // prove no staging or backup folder is left behind.
    QCOMPARE(QDir(target).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"Ayarlar.ini", "lib", "orvendo", "share"}));
    // Reaps the waited-for process before its QProcess goes out of scope.
    program.waitForFinished();
}

void TestUpdate::updaterRestoresOldFilesWhenSwapFails()
{
    QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("program"));
    const QString source = scratch.filePath(QStringLiteral("paket"));
    QVERIFY(writeFile(target + QStringLiteral("/a.txt"), "eski a"));
    QVERIFY(writeFile(target + QStringLiteral("/orvendo"), markerProgram("eski"), true));
    // Where the package has a file, the installation has a folder: the swap fails there, after
    // a.txt, lib/ and orvendo have already been swapped (the files go in name order).
    QVERIFY(writeFile(target + QStringLiteral("/z/icerik.txt"), "klasör"));
    QVERIFY(writeFile(source + QStringLiteral("/a.txt"), "yeni a"));
    QVERIFY(writeFile(source + QStringLiteral("/lib/yeni.txt"), "yeni"));
    QVERIFY(writeFile(source + QStringLiteral("/orvendo"), markerProgram("yeni"), true));
    QVERIFY(writeFile(source + QStringLiteral("/z"), "dosya"));
    // The snapshot leaves out settings, logs and veri*, so it holds only program files to compare
    // after the rollback.
    const QMap<QString, QByteArray> before = testdata::snapshot(target);

    // A process that has already ended gives a pid the updater need not wait for, so the test goes
    // straight to the swap.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    QVERIFY(ended.waitForFinished());
    const QString marker = scratch.filePath(QStringLiteral("iz"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVENDO_TEST_MARKER"), marker);
    QProcess updater;
    updater.setProcessEnvironment(env);
    const QString log = scratch.filePath(QStringLiteral("UPDATE.LOG"));
    updater.start(tool("orvendo-updater"),
                  {"--pid", QString::number(ended.processId()), "--source", source, "--target",
                   target, "--program", target + QStringLiteral("/orvendo"), "--log", log});
    QVERIFY(updater.waitForFinished(30000));
    // Exit code 4 is expected for a swap that failed and was rolled back. The equal snapshot shows
    // the swapped a.txt, lib and orvendo were restored, and the added lib folder is gone.
    QCOMPARE(updater.exitCode(), 4);
    QCOMPARE(testdata::snapshot(target), before);
    QVERIFY(testdata::readFile(log).contains("eskileri geri kondu"));
    // The old version is started again.
    QTRY_VERIFY_WITH_TIMEOUT(testdata::readFile(marker).contains("eski"), 20000);
}

// The waited-for program sleeps 30 s, but --wait 1 lets the updater wait only one second, so it
// must give up without touching the program files.
void TestUpdate::updaterGivesUpAfterWaiting()
{
    QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("program"));
    const QString staging = target + QStringLiteral("/.guncelleme-xyz789");
    QVERIFY(writeFile(target + QStringLiteral("/orvendo"), "eski", true));
    QVERIFY(writeFile(staging + QStringLiteral("/files/orvendo"), "yeni", true));
    QProcess program;
    program.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    QVERIFY(program.waitForStarted());
    QProcess updater;
    const QString log = scratch.filePath(QStringLiteral("UPDATE.LOG"));
    updater.start(tool("orvendo-updater"),
                  {"--pid", QString::number(program.processId()), "--source",
                   staging + QStringLiteral("/files"), "--target", target, "--program",
                   target + QStringLiteral("/orvendo"), "--wait", "1", "--cleanup", staging,
                   "--log", log});
    QVERIFY(updater.waitForFinished(30000));
    // Exit code 3 here means giving up on the wait. orvendo keeps its old content, while the
    // staging folder is still removed by --cleanup.
    QCOMPARE(updater.exitCode(), 3);
    QCOMPARE(testdata::readFile(target + QStringLiteral("/orvendo")), QByteArray("eski"));
    QVERIFY(!QFileInfo::exists(staging));
    QVERIFY(testdata::readFile(log).contains("kapanmadı"));
    // Kills the sleeper, so the test does not leave it running for the rest of its 30 s.
    program.kill();
    program.waitForFinished();
}

// Runs the real publish tool on an installation folder that also holds settings, a log and a data
// folder. It then checks the control file, the hash, the size, the signature and the unpacked
// contents.
void TestUpdate::publishTool()
{
    QTemporaryDir scratch;
    const QString from = scratch.filePath(QStringLiteral("kurulum"));
    const QString server = scratch.filePath(QStringLiteral("sunucu"));
    QVERIFY(writeFile(from + QStringLiteral("/orvendo"), "program", true));
    QVERIFY(writeFile(from + QStringLiteral("/orvendo-updater"), "güncelleyici", true));
    QVERIFY(writeFile(from + QStringLiteral("/translations/tr.qm"), "çeviri"));
    // The installation's own state never goes into a package.
    QVERIFY(writeFile(from + QStringLiteral("/Ayarlar.ini"), "[Connect]\nPassword=x\n"));
    QVERIFY(writeFile(from + QStringLiteral("/orvendo.log"), "log"));
    QVERIFY(writeFile(from + QStringLiteral("/veri/siparis.db"), "veri"));
    QVERIFY(writeFile(scratch.filePath(QStringLiteral("notlar.txt")), "Yeni rapor sayfası.\n"));
    const QString key = scratch.filePath(QStringLiteral("ozel.pem"));
    QVERIFY(writeFile(key, testdata::testKey()));

    QProcess publish;
    publish.start(tool("orvendo-publish"),
                  {"--from", from, "--key", key, "--out", server, "--build", "Kestrava",
                   "--version", "2.1.0.7", "--notes", scratch.filePath(QStringLiteral("notlar.txt"))});
    QVERIFY(publish.waitForFinished(30000));
    QCOMPARE(publish.exitCode(), 0);

    const QString folder = server + QStringLiteral("/Kestrava");
    const std::optional<UpdateControl> control =
        UpdateControl::parse(testdata::readFile(folder + QStringLiteral("/MOupdate.inf")));
    QVERIFY(control);
    QCOMPARE(control->version, QStringLiteral("2.1.0.7"));
    // The notes file ends in a newline, which is not kept in the parsed notes.
    QCOMPARE(control->notes, QStringLiteral("Yeni rapor sayfası."));
    const QString package = folder + QLatin1Char('/') + control->package;
    QCOMPARE(sha256OfFile(package), control->sha256);
    QCOMPARE(QFileInfo(package).size(), control->size);
    QVERIFY(verifyEd25519(testdata::readFile(package),
                          testdata::readFile(folder + QLatin1Char('/') + control->signature),
                          testdata::testPublicKey()));
    QTemporaryDir unpacked;
    QStringList files;
    PackageManifest manifest;
    // The callback receives the package's manifest; returning true lets unpacking go on. files
    // collects the relative paths that were written.
    QVERIFY(unpackPackage(
        package, unpacked.path(),
        [&manifest](const PackageManifest &m, QString *) {
            manifest = m;
            return true;
        },
        &files));
    QCOMPARE(manifest.version, QStringLiteral("2.1.0.7"));
    QCOMPARE(manifest.build, QStringLiteral("Kestrava"));
    // Only the three program files are packed: Ayarlar.ini, orvendo.log and veri/siparis.db are
    // left out.
    QCOMPARE(files, QStringList({"orvendo", "orvendo-updater", "translations/tr.qm"}));
    // Execute bits set by writeFile survive packing and unpacking, and files without them stay
    // non-executable.
    QVERIFY(QFileInfo(unpacked.filePath(QStringLiteral("orvendo"))).isExecutable());
    QVERIFY(!QFileInfo(unpacked.filePath(QStringLiteral("translations/tr.qm"))).isExecutable());

    // Without the updater there is nothing to publish.
    QFile::remove(from + QStringLiteral("/orvendo-updater"));
    publish.start(tool("orvendo-publish"), {"--from", from, "--key", key, "--out", server,
                                            "--build", "Kestrava", "--version", "2.1.0.8"});
    QVERIFY(publish.waitForFinished(30000));
    QCOMPARE(publish.exitCode(), 2);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/orvendo-2.1.0.8.tar.gz")));
}

// Runs the tests with a QCoreApplication and no GUI. Its event loop is what QTRY polling, QProcess
// and the network calls need.
QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
