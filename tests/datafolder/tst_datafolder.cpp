// Where the program writes: beside itself when its folder is its own, otherwise in the user's
// data folder, with the administrator's Ayarlar.ini in the program folder read under the user's.

#include "core/common/globalnew.h"
#include "core/common/inifiles.h"
#include "core/datafolder.h"
#include "core/properties.h"
#include "ordering/makbuzraporu.h"
#include "support/errorlog.h"
#include "support/guncellemeoturum.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the whole file, or returns an empty array when it can't be opened, so a missing file
// compares like an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opens and every byte is written; an empty payload writes 0 of 0 bytes
// and still counts as success, which is how the empty marker file is made.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Written with CRLF line ends; the test later compares the administrator's file byte for byte
// against this text, so any rewrite of that file, even one that only changed line ends or key
// order, would fail it.
const QByteArray adminIni = "[Giris]\r\nKullanici=120.34.001\r\nLocal=1\r\n"
                            "[Connect]\r\nEngine=Embedded\r\nErpDatabase=veri/erp.db\r\n"
                            "OrderDatabase=veri/siparis.db\r\n";

// Lists files and folders including hidden ones (the marker's name starts with a dot), sorted by
// name and without "." and "..", so the result is a fixed list that shows any extra file written
// into the folder.
QStringList snapshotOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                               QDir::Name);
}

} // namespace

class tst_DataFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writableProgramFolderKeepsEverything();
    void packageFolderWritesTheUsersFile();
    void configToolWritesEitherFile();

private:
    // Recreated in init() and dropped in cleanup(), so every test starts on an empty program
    // folder and no user folder.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_program;
    QString m_user;
};

void tst_DataFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_program = m_root->filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(m_program));
    // Points the user's data location into the temporary root; m_user is the folder below it where
    // the tests expect the user's files to appear, so nothing touches the real home folder.
    qputenv("XDG_DATA_HOME", m_root->filePath(QStringLiteral("share")).toUtf8());
    m_user = m_root->filePath(QStringLiteral("share/Orvendo"));
    // Set before any test body runs, since chooseDataDirectory and the ini helpers are checked
    // against this folder.
    setProgramDirectory(m_program);
}

void tst_DataFolder::cleanup()
{
    // Clears both chosen folders before the temporary root is deleted, so the next test does not
    // start with a data folder left over from this one.
    setDataDirectory(QString());
    setProgramDirectory(QString());
    m_root.reset();
}

void tst_DataFolder::writableProgramFolderKeepsEverything()
{
    // Without the marker the program folder is kept; the returned path is compared in cleaned
    // form, while dataDirectory() is compared as given.
    QCOMPARE(chooseDataDirectory(m_program), QDir::cleanPath(m_program));
    QCOMPARE(dataDirectory(), m_program);
    const QString ini = QDir(m_program).filePath(QStringLiteral("Ayarlar.ini"));
    QVERIFY(IniYaz(ini, QStringLiteral("Giris"), QStringLiteral("Kullanici"), QStringLiteral("X")));
    // The error log's folder follows the chosen data folder, here the program folder.
    QCOMPARE(QFileInfo(ErrorLog().fileName()).absolutePath(), m_program);
    QCOMPARE(IniOku(ini, QStringLiteral("Giris"), QStringLiteral("Kullanici")),
             QStringLiteral("X"));
    QVERIFY(QFile::exists(ini));
    // In this mode the user's folder must not even be created.
    QVERIFY(!QFileInfo::exists(m_user));
}

void tst_DataFolder::packageFolderWritesTheUsersFile()
{
    // The package's marker: as root every folder is writable, so the marker decides here.
    QVERIFY(writeFile(QDir(m_program).filePath(QStringLiteral(".package-managed")), ""));
    const QString admin = QDir(m_program).filePath(QStringLiteral("Ayarlar.ini"));
    QVERIFY(writeFile(admin, adminIni));

    // The marker switches the choice to the user's folder, which chooseDataDirectory also creates.
    QCOMPARE(chooseDataDirectory(m_program), m_user);
    QCOMPARE(dataDirectory(), m_user);
    QVERIFY(QFileInfo(m_user).isDir());

    const QString giris = QStringLiteral("Giris");
    // Before anything is written for the user, reads fall through to the administrator's file.
    QCOMPARE(IniOku(admin, giris, QStringLiteral("Kullanici")), QStringLiteral("120.34.001"));
    QVERIFY(IniYaz(admin, giris, QStringLiteral("Kullanici"), QStringLiteral("PLS01")));
    QVERIFY(IniYaz(admin, QStringLiteral("Terminal"), QStringLiteral("TerminalNo"),
                   QStringLiteral("3")));
    // The user's value wins key by key; the others still come from the administrator's file.
    QCOMPARE(IniOku(admin, giris, QStringLiteral("Kullanici")), QStringLiteral("PLS01"));
    QCOMPARE(IniOku(admin, giris, QStringLiteral("Local")), QStringLiteral("1"));
    QCOMPARE(IniOku(admin, QStringLiteral("Terminal"), QStringLiteral("TerminalNo")),
             QStringLiteral("3"));
    // A key found in neither file gives the default passed in, here "d".
    QCOMPARE(IniOku(admin, giris, QStringLiteral("Yok"), QStringLiteral("d")), QStringLiteral("d"));
    // An empty value of the user's is a value too.
    QVERIFY(IniYaz(admin, giris, QStringLiteral("Local"), QString()));
    QCOMPARE(IniOku(admin, giris, QStringLiteral("Local"), QStringLiteral("d")), QString());

    // Every write above went to the user's file, so the administrator's file is still byte for
    // byte what the test wrote.
    QCOMPARE(contents(admin), adminIni);
    const QByteArray user = contents(QDir(m_user).filePath(QStringLiteral("Ayarlar.ini")));
    QVERIFY2(user.contains("Kullanici=PLS01") && user.contains("TerminalNo=3"), user.constData());
    // The user's file holds only the keys written to it; the administrator's values are not copied
    // into it.
    QVERIFY(!user.contains("120.34.001"));

    // Relative database files are read from the folder of the file that names them.
    QVERIFY(IniYaz(admin, QStringLiteral("Connect"), QStringLiteral("OrderDatabase"),
                   QStringLiteral("veri/siparis.db")));
    // OrderDatabase was written to the user's file, so its relative path resolves against m_user;
    // ErpDatabase is only in the administrator's file and resolves against m_program.
    const TProperties properties(m_program);
    QCOMPARE(properties.orderDatabaseFile(),
             QDir(m_user).filePath(QStringLiteral("veri/siparis.db")));
    QCOMPARE(properties.erpDatabaseFile(), QDir(m_program).filePath(QStringLiteral("veri/erp.db")));

    QVERIFY(IniYaz(admin, QStringLiteral("Build"), QStringLiteral("FirmaLogo"),
                   QStringLiteral("logo.svg")));
    QVERIFY(writeFile(QDir(m_user).filePath(QStringLiteral("logo.svg")), "<svg/>"));
    // FirmaLogo is named in the user's file, so logo.svg is loaded from the user's folder.
    QCOMPARE(MakbuzFirma::oku(admin).logo, QByteArray("<svg/>"));

    // The error log and UPDATE.LOG are written there too.
    ErrorLog log;
    // Both the folder check and a successful append are needed to show the log is really written
    // in the user's folder.
    QCOMPARE(QFileInfo(log.fileName()).absolutePath(), m_user);
    QVERIFY(log.append(QStringLiteral("deneme")));
    QCOMPARE(guncellemeAyarlari(properties).logFile,
             QDir(m_user).filePath(QStringLiteral("UPDATE.LOG")));
    // The program folder keeps exactly the two files the test put there, sorted so the dotted
    // marker comes first.
    QCOMPARE(snapshotOf(m_program), QStringList({".package-managed", "Ayarlar.ini"}));

    // A file outside the program folder is read and written as it stands.
    const QString other = m_root->filePath(QStringLiteral("baska.ini"));
    // A path outside the program folder gets no layering: it is written where named, with no copy
    // in the user's folder.
    QVERIFY(IniYaz(other, giris, QStringLiteral("A"), QStringLiteral("1")));
    QVERIFY(QFile::exists(other));
    QVERIFY(!QFile::exists(QDir(m_user).filePath(QStringLiteral("baska.ini"))));
}

void tst_DataFolder::configToolWritesEitherFile()
{
    // ORVENDO_BINARY_DIR must name the build folder holding bin/orvendo-config; the test fails
    // early, printing the path, when the tool is not there.
    const QString tool = QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
                             .filePath(QStringLiteral("bin/orvendo-config"));
    QVERIFY2(QFile::exists(tool), qPrintable(tool));
    // Returns the exit code after a normal exit and -1 after a crash, and prints the tool's error
    // output whenever it timed out or exited non-zero.
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForFinished() || process.exitCode() != 0)
            qWarning("%s", process.readAllStandardError().constData());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    // Without --user-settings the tool writes the administrator's file in the program folder; the
    // test expects login mode "musteri" to be stored as GirisSekli=1.
    QCOMPARE(run({"--dir", m_program, "--login-mode", "musteri", "--terminal", "2"}), 0);
    // With --user-settings the same kind of option lands in the user's file instead.
    QCOMPARE(run({"--dir", m_program, "--user-settings", "--terminal", "5"}), 0);

    const QByteArray admin = contents(QDir(m_program).filePath(QStringLiteral("Ayarlar.ini")));
    const QByteArray user = contents(QDir(m_user).filePath(QStringLiteral("Ayarlar.ini")));
    QVERIFY2(admin.contains("TerminalNo=2") && admin.contains("GirisSekli=1"), admin.constData());
    QVERIFY2(user.contains("TerminalNo=5"), user.constData());
    // The first run wrote nothing into the user's file.
    QVERIFY2(!user.contains("TerminalNo=2"), user.constData());

    // The program on the package's folder reads the user's terminal over the administrator's.
    QVERIFY(writeFile(QDir(m_program).filePath(QStringLiteral(".package-managed")), ""));
    // The marker is added only after the tool ran, so both files already exist; the returned
    // folder is not needed, only the switch to layered reading.
    chooseDataDirectory(m_program);
    const QString ini = QDir(m_program).filePath(QStringLiteral("Ayarlar.ini"));
    // TerminalNo is 5 from the user's file over the administrator's 2, while GirisSekli exists
    // only in the administrator's file and is read from there.
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("TerminalNo")),
             QStringLiteral("5"));
    QCOMPARE(IniOku(ini, QStringLiteral("Terminal"), QStringLiteral("GirisSekli")),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(tst_DataFolder)
#include "tst_datafolder.moc"
