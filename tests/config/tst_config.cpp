// orvendo-config: what it writes is what the program reads.

#include "core/common/globalnew.h"
#include "core/login/terminalkimlik.h"
#include "core/properties.h"
#include "tools/config/connectwriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each private slot is one Qt Test case, and QTest runs every slot ending in _data first to feed
// rows to the slot of the same name. Every case builds a fresh QTemporaryDir, so the ini file
// there starts absent or holds only what the case itself writes. The in-process cases pair
// ConnectWriter (the writer) with TProperties (the program's reader), and the rest start the built
// orvendo-config tool with QProcess.
class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void newInstallationGetsAKey();
    void newProgramKeyReenciphers();
    // Each row holds exactly one bad field, and QString() stands for "leave this field unset".
    void badInputIsRefused_data();
    void badInputIsRefused();
    void failedRekeyChangesNothing();
    void describeMasksPassword();
    void commandLine();
    void commandLineWritesAllOrNothing();
    void encryption();
    void updateServerSettings();
    void terminalIdentity_data();
    void terminalIdentity();
};

// Values go in through ConnectWriter and come back through TProperties, so the two must agree on
// key names and on the enciphering.
void TestConfig::roundTrip()
{
    QTemporaryDir dir;
    ConnectWriter writer(dir.path());
    ConnectValues values;
    values.engine = QStringLiteral("SqlServer");
    // The backslash here and the ';' and '=' in the password below are characters that ini and
    // connection-string syntax give meaning to, so they have to survive the round trip unchanged.
    values.host = QStringLiteral("SRV01\\SQLEXPRESS");
    values.localHost = QStringLiteral("192.168.1.20");
    values.port = QStringLiteral("1444");
    values.defaultPort = QStringLiteral("1433");
    values.user = QStringLiteral("b2b");
    values.password = QStringLiteral("Çok;Gizli=1");
    values.database = QStringLiteral("B2BDB");
    values.programKey = Kodla(QStringLiteral("kurulum-anahtar"));
    QString error;
    QVERIFY2(writer.write(values, &error), qPrintable(error));

    TProperties props(dir.path());
    QCOMPARE(props.FProgramKey, *values.programKey);
    QCOMPARE(props.engine(), db::Engine::SqlServer);
    QCOMPARE(props.GetHostName(), QStringLiteral("SRV01\\SQLEXPRESS"));
    // The port is written as text but read back as an int.
    QCOMPARE(props.GetPort(), 1444);
    // With the local connection switched on, GetHostName returns localHost instead of host.
    props.SetLocalConnection(true);
    QCOMPARE(props.GetHostName(), QStringLiteral("192.168.1.20"));
    QCOMPARE(props.userName(), QStringLiteral("b2b"));
    QCOMPARE(props.password(), QStringLiteral("Çok;Gizli=1"));
    QCOMPARE(props.database(), QStringLiteral("B2BDB"));

    // Nothing readable in the file.
    QFile file(dir.filePath(QStringLiteral("Ayarlar.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // None of the host, password or port appears in the raw bytes, so each one is stored
    // enciphered.
    QVERIFY(!text.contains("SQLEXPRESS"));
    QVERIFY(!text.contains("Gizli"));
    QVERIFY(!text.contains("1444"));

    // The port alone changes; the rest stays.
    ConnectValues portOnly;
    // Only port is set; fields left unset in a ConnectValues are not touched, which is why the
    // host from the first write is still read back afterwards.
    portOnly.port = QStringLiteral("1500");
    QVERIFY(writer.write(portOnly, &error));
    QCOMPARE(TProperties(dir.path()).GetPort(), 1500);
    QCOMPARE(TProperties(dir.path()).GetHostName(), QStringLiteral("SRV01\\SQLEXPRESS"));
}

// No programKey is given here, so the writer must create one; the reader then sees a key of 20
// characters.
void TestConfig::newInstallationGetsAKey()
{
    QTemporaryDir dir;
    ConnectWriter writer(dir.path());
    ConnectValues values;
    values.engine = QStringLiteral("Embedded");
    values.orderDatabase = QStringLiteral("veri/siparis.db");
    values.erpDatabase = QStringLiteral("veri/erp.db");
    values.host = QStringLiteral("sunucu");
    QString error;
    QVERIFY2(writer.write(values, &error), qPrintable(error));
    TProperties props(dir.path());
    QCOMPARE(props.FProgramKey.size(), 20);
    QCOMPARE(props.engine(), db::Engine::Embedded);
    // A relative database path is resolved against the configuration folder, not the working
    // directory.
    QCOMPARE(props.orderDatabaseFile(),
             QDir(dir.path()).filePath(QStringLiteral("veri/siparis.db")));
    QCOMPARE(props.GetHostName(), QStringLiteral("sunucu"));
    // Two calls give different keys, so the key is not a fixed default.
    QVERIFY(ConnectWriter::randomProgramKey() != ConnectWriter::randomProgramKey());
}

// A write that carries only a new program key must re-encipher every stored value under that key.
// The values still read back, but their stored form changes.
void TestConfig::newProgramKeyReenciphers()
{
    QTemporaryDir dir;
    ConnectWriter writer(dir.path());
    ConnectValues values;
    values.host = QStringLiteral("eski.sunucu");
    values.password = QStringLiteral("sifre");
    values.programKey = Kodla(QStringLiteral("birinci-anahtar"));
    QString error;
    QVERIFY(writer.write(values, &error));
    // FPassword holds the stored, enciphered text, while password() returns it deciphered.
    const QString oldStored = TProperties(dir.path()).FPassword;

    ConnectValues rekey;
    rekey.programKey = Kodla(QStringLiteral("ikinci-anahtar!"));
    QVERIFY2(writer.write(rekey, &error), qPrintable(error));
    TProperties props(dir.path());
    QCOMPARE(props.FProgramKey, *rekey.programKey);
    QCOMPARE(props.GetHostName(), QStringLiteral("eski.sunucu"));
    QCOMPARE(props.password(), QStringLiteral("sifre"));
    QVERIFY(props.FPassword != oldStored);
}

void TestConfig::badInputIsRefused_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("programKey");

    // "14a3" is not a number, and "0" is refused as out of range.
    QTest::newRow("port not a number") << QString() << "14a3" << QString();
    QTest::newRow("port out of range") << QString() << "0" << QString();
    QTest::newRow("unknown engine") << "Oracle" << QString() << QString();
    // "***" is not in the coding that Kodla produces, so the write refuses it as a program key.
    QTest::newRow("program key not in the coding") << QString() << QString() << "***";
}

void TestConfig::badInputIsRefused()
{
    QFETCH(QString, engine);
    QFETCH(QString, port);
    QFETCH(QString, programKey);

    QTemporaryDir dir;
    ConnectWriter writer(dir.path());
    ConnectValues good;
    good.host = QStringLiteral("sunucu");
    good.port = QStringLiteral("1433");
    QString error;
    // A good write comes first, so the refused write has something it must leave intact.
    QVERIFY(writer.write(good, &error));

    ConnectValues bad;
    // isNull, not isEmpty: only the QString() of the data rows means unset.
    if (!engine.isNull())
        bad.engine = engine;
    if (!port.isNull())
        bad.port = port;
    if (!programKey.isNull())
        bad.programKey = programKey;
    // A refusal returns false and must also fill the error text.
    QVERIFY(!writer.write(bad, &error));
    QVERIFY(!error.isEmpty());
    // What was there is kept.
    TProperties props(dir.path());
    // Port 1433 and the host from the good write remain, so a refused write changes nothing in the
    // file.
    QCOMPARE(props.GetPort(), 1433);
    QCOMPARE(props.GetHostName(), QStringLiteral("sunucu"));
}

void TestConfig::failedRekeyChangesNothing()
{
    QTemporaryDir dir;
    ConnectWriter writer(dir.path());
    ConnectValues values;
    values.host = QStringLiteral("sunucu");
    values.programKey = Kodla(QStringLiteral("birinci-anahtar"));
    QString error;
    QVERIFY(writer.write(values, &error));
    // A value nobody can decipher any more (written by hand, or under a lost key).
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("Ayarlar.ini"));
    // This overwrites Password with text that was not enciphered under the current key, so the old
    // key cannot decipher it.
    QVERIFY(IniYaz(ini, QStringLiteral("Connect"), QStringLiteral("Password"),
                   QStringLiteral("Ym96dWs=")));

    ConnectValues rekey;
    rekey.programKey = Kodla(QStringLiteral("ikinci-anahtar!"));
    // A rekey has to decipher every stored value first. One value that fails makes the whole rekey
    // fail, and the error names its key.
    QVERIFY(!writer.write(rekey, &error));
    QVERIFY(error.contains(QStringLiteral("Password")));
    TProperties props(dir.path());
    // The first key is still in the file, so none of the rekey was written.
    QCOMPARE(props.FProgramKey, *values.programKey);
    QCOMPARE(props.GetHostName(), QStringLiteral("sunucu"));
}

void TestConfig::describeMasksPassword()
{
    QTemporaryDir dir;
    ConnectWriter writer(dir.path());
    ConnectValues values;
    values.host = QStringLiteral("sunucu");
    values.password = QStringLiteral("cokgizli");
    QString error;
    QVERIFY(writer.write(values, &error));
    // describe() lists stored values as "[Section] Key=value" lines, with the password replaced by
    // asterisks.
    const QString text = writer.describe();
    QVERIFY(text.contains(QStringLiteral("[Connect] Host=sunucu")));
    QVERIFY(text.contains(QStringLiteral("[Connect] Password=********")));
    QVERIFY(!text.contains(QStringLiteral("cokgizli")));
}

void TestConfig::commandLine()
{
    // The tool is found under ORVENDO_BINARY_DIR/bin. An unset variable gives a relative path that
    // fails the exists check with the path in the message.
    const QString tool = QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
                             .filePath(QStringLiteral("bin/orvendo-config"));
    QVERIFY2(QFile::exists(tool), qPrintable(tool));
    QTemporaryDir dir;
    QProcess process;
    process.start(tool, {QStringLiteral("--dir"), dir.path(), QStringLiteral("--engine"),
                         QStringLiteral("SqlServer"), QStringLiteral("--host"),
                         QStringLiteral("db.ornek.com"), QStringLiteral("--port"),
                         QStringLiteral("1444"), QStringLiteral("--user"), QStringLiteral("b2b"),
                         QStringLiteral("--password-stdin")});
    QVERIFY(process.waitForStarted());
    // The newline ends the password line. Closing the write channel then gives the tool end of
    // input, so it does not wait for more.
    process.write("gizli-sifre\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    TProperties props(dir.path());
    QCOMPARE(props.GetHostName(), QStringLiteral("db.ornek.com"));
    QCOMPARE(props.GetPort(), 1444);
    QCOMPARE(props.password(), QStringLiteral("gizli-sifre"));

    QProcess bad;
    bad.start(tool, {QStringLiteral("--dir"), dir.path(), QStringLiteral("--port"),
                     QStringLiteral("abc")});
    QVERIFY(bad.waitForFinished());
    // Exit code 2 marks refused input, and the message on stderr names the offending key.
    QCOMPARE(bad.exitCode(), 2);
    QVERIFY(bad.readAllStandardError().contains("Port"));
}

void TestConfig::commandLineWritesAllOrNothing()
{
    const QString tool = QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
                             .filePath(QStringLiteral("bin/orvendo-config"));
    QTemporaryDir dir;
    ConnectValues values;
    values.host = QStringLiteral("eski.sunucu");
    QString error;
    // The folder is seeded in-process so that its exact bytes can be compared after the tool runs.
    QVERIFY2(ConnectWriter(dir.path()).write(values, &error), qPrintable(error));
    QFile ini(dir.filePath(QStringLiteral("Ayarlar.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();

    // The host comes before the driver name, which an ini line cannot hold: nothing is written,
    // the terminal identity neither.
    QProcess process;
    process.start(tool, {QStringLiteral("--dir"), dir.path(), QStringLiteral("--host"),
                         QStringLiteral("yeni.sunucu"), QStringLiteral("--odbc-driver"),
                         QStringLiteral("Free\nTDS"), QStringLiteral("--terminal"),
                         QStringLiteral("5")});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The file is byte-for-byte as before, so the tool checks every argument before it writes any
    // of them.
    QCOMPARE(ini.readAll(), before);
}

void TestConfig::encryption()
{
    // A new installation is encrypted from the start.
    QTemporaryDir dir;
    ConnectValues values;
    values.engine = QStringLiteral("SqlServer");
    values.host = QStringLiteral("sql.bayi.example");
    QString error;
    QVERIFY2(ConnectWriter(dir.path()).write(values, &error), qPrintable(error));
    // A folder with no earlier file gets "require" as its encryption level.
    QCOMPARE(TProperties(dir.path()).encryption(), QStringLiteral("require"));

    // An existing installation (written before the setting existed) keeps "request" until
    // told otherwise.
    QTemporaryDir old;
    QVERIFY2(ConnectWriter(old.path()).write(values, &error), qPrintable(error));
    // IniYaz blanks the Encryption key, which makes the file look as if it was written before the
    // setting existed.
    QVERIFY(IniYaz(QDir(old.path()).filePath(QStringLiteral("Ayarlar.ini")),
                   QStringLiteral("Connect"), QStringLiteral("Encryption"), QString()));
    ConnectValues port;
    port.port = QStringLiteral("1444");
    // After a port-only write, encryption() reads "request" for such a file, so the write did not
    // fill in the new-install default.
    QVERIFY2(ConnectWriter(old.path()).write(port, &error), qPrintable(error));
    QCOMPARE(TProperties(old.path()).encryption(), QStringLiteral("request"));

    // Levels are checked; a CA file must be there and is read relative to the program folder.
    ConnectValues bad;
    bad.encryption = QStringLiteral("always");
    QVERIFY(!ConnectWriter(old.path()).write(bad, &error));
    // The error lists the accepted levels.
    QVERIFY2(error.contains(QStringLiteral("off, request ya da require")), qPrintable(error));
    ConnectValues missing;
    missing.caFile = QStringLiteral("yok.pem");
    // A CA file that does not exist is refused.
    QVERIFY(!ConnectWriter(old.path()).write(missing, &error));
    QVERIFY2(error.contains(QStringLiteral("CA dosyası bulunamadı")), qPrintable(error));
    QFile ca(QDir(old.path()).filePath(QStringLiteral("sirket-ca.pem")));
    // An empty file is enough, because only existence is checked.
    QVERIFY(ca.open(QIODevice::WriteOnly));
    ca.close();
    ConnectValues given;
    // The capitalised "Require" is accepted and then read back in lower case.
    given.encryption = QStringLiteral("Require");
    given.caFile = QStringLiteral("sirket-ca.pem");
    QVERIFY2(ConnectWriter(old.path()).write(given, &error), qPrintable(error));
    const TProperties props(old.path());
    QCOMPARE(props.encryption(), QStringLiteral("require"));
    // caFile() resolves the stored relative name against the folder, while describe() shows the
    // name as it was given.
    QCOMPARE(props.caFile(), QDir(old.path()).absoluteFilePath(QStringLiteral("sirket-ca.pem")));
    QVERIFY(ConnectWriter(old.path()).describe().contains(
        QStringLiteral("[Connect] CAFile=sirket-ca.pem")));
}

void TestConfig::updateServerSettings()
{
    const QString tool = QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
                             .filePath(QStringLiteral("bin/orvendo-config"));
    QTemporaryDir dir;
    QProcess process;
    // Both passwords come from stdin, one per line: the database password first, then the update
    // server password.
    process.start(tool, {"--dir", dir.path(), "--password-stdin", "--update-password-stdin",
                         "--update-address", "https://guncelleme.ornek.com/orvendo",
                         "--update-user", "bayi", "--update-ca-file", "ca.pem", "--show"});
    QVERIFY(process.waitForStarted());
    process.write("veritabani-sifresi\nguncelleme-sifresi\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    // --show prints the stored values to stdout, and both passwords appear only as asterisks.
    const QString shown = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY(shown.contains("[Update] Address=https://guncelleme.ornek.com/orvendo"));
    QVERIFY(shown.contains("[Update] User=bayi"));
    QVERIFY(shown.contains("[Update] Password=********"));
    QVERIFY(shown.contains("[Update] CaFile=ca.pem"));
    QVERIFY(!shown.contains("sifresi"));

    // Enciphered like the connection values, each password from its own line.
    TProperties props(dir.path());
    const QString ini = props.iniFile();
    QCOMPARE(props.password(), QStringLiteral("veritabani-sifresi"));
    // The [Update] values use the same key text as the connection values. The password is
    // deciphered with SabitCoz and the address with AyarCoz.
    QCOMPARE(SabitCoz(IniOku(ini, "Update", "Password"), props.KeyText()),
             QStringLiteral("guncelleme-sifresi"));
    QCOMPARE(AyarCoz(IniOku(ini, "Update", "Address"), props.KeyText()),
             QStringLiteral("https://guncelleme.ornek.com/orvendo"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    // Neither the address nor the user name appears in the raw bytes.
    QVERIFY(!raw.contains("guncelleme"));
    QVERIFY(!raw.contains("bayi"));
}

void TestConfig::terminalIdentity_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("mode");     // as read afterwards
    QTest::addColumn<int>("terminal"); // as read afterwards
    QTest::addColumn<QString>("message");

    // The folder starts as a customer terminal 2.
    QTest::newRow("representative") << QStringList{"--login-mode", "plasiyer"} << 0 << 0 << 2 << "";
    // The mode is also accepted as a number.
    QTest::newRow("customer terminal 12")
        << QStringList{"--login-mode", "1", "--terminal", "12"} << 0 << 1 << 12 << "";
    // Only the terminal changes; the seeded mode, 1, stays.
    QTest::newRow("terminal only") << QStringList{"--terminal", "7"} << 0 << 1 << 7 << "";
    QTest::newRow("terminal 13 refused")
        << QStringList{"--terminal", "13", "--host", "yeni.sunucu"} << 2 << 1 << 2 << "1 ile 12";
    // Mode 2 is refused, and mode and terminal stay as seeded.
    QTest::newRow("mode 2 refused")
        << QStringList{"--login-mode", "2"} << 2 << 1 << 2 << "Giriş şekli";
}

void TestConfig::terminalIdentity()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(int, mode);
    QFETCH(int, terminal);
    QFETCH(QString, message);
    const QString tool = QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
                             .filePath(QStringLiteral("bin/orvendo-config"));
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("Ayarlar.ini"));
    // The file is seeded with TerminalNo 2 and every other field at its default. The rows expect
    // that default mode to read back as 1.
    TerminalKimlik start;
    start.TerminalNo = 2;
    QVERIFY(start.yaz(ini));

    QProcess process;
    process.start(tool, QStringList{QStringLiteral("--dir"), dir.path()} + arguments +
                            QStringList{QStringLiteral("--show")});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), exitCode);
    // Rows with an empty message pass here whatever stderr holds, since every string contains "".
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(message));
    const TerminalKimlik read = TerminalKimlik::oku(ini);
    QCOMPARE(read.GirisSekli, mode);
    QCOMPARE(read.TerminalNo, terminal);
    if (exitCode == 0) {
        QVERIFY(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(QStringLiteral("[Terminal] TerminalNo=%1").arg(terminal)));
    } else {
        // A refusal writes nothing, the connection values neither.
        QCOMPARE(IniOku(ini, QStringLiteral("Connect"), QStringLiteral("Host")), QString());
    }
}

// Builds a main() without a GUI application for this class. The moc include below is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
