// Bad database files on the embedded engine: missing, not a database, read-only, locked by
// another connection, moved or deleted while open. Each gives a clear DbError of the right
// kind; none crashes or answers with a silently empty result.

#include "fakehost.h"
#include "testdatabase.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using db::Connection;
using db::DbError;

// Registering DbError::Kind with Qt's metatype system lets it be carried in a QVariant, which
// QTest data columns and QFETCH require.
Q_DECLARE_METATYPE(DbError::Kind)

namespace {

// The two rows hold adet values 3 and 5, so their sum is 8. lockedByAnotherConnection checks for
// that sum after the other connection rolls back, which proves the blocked UPDATE to 0 never
// landed.
const char schema[] = "CREATE TABLE stok (kod TEXT, adet INTEGER);"
                      "INSERT INTO stok VALUES ('A1', 3), ('B2', 5);";

// A raw connection of "another program" on the same file.
class OtherConnection
{
public:
    // The flags open the file read-write without SQLITE_OPEN_CREATE, so a missing path is not
    // created. The result code is not kept; a test sees whether this connection works only through
    // the codes exec returns.
    explicit OtherConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
    }
    // The handle is closed when the object goes out of scope at the end of a test, which also
    // gives up any lock this connection still holds.
    ~OtherConnection() { sqlite3_close(m_handle); }
    // sqlite3_exec runs every ;-separated statement in the text with no row callback and returns
    // the SQLite result code. That lets a caller take a lock with "BEGIN ...; UPDATE ..." in one
    // call and compare the result against SQLITE_OK.
    int exec(const char *sql) { return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr); }

private:
    // Raw handle owned by this object and released only in the destructor.
    sqlite3 *m_handle = nullptr;
};

} // namespace

// init builds a fresh temporary directory holding two small databases, plus a fake host, before
// every test function and every data row. cleanup tears them down again, so no test sees another
// test's files or locks.
class tst_DbFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. createDatabase reports success as an empty string,
    // which is why both results are compared against QString().
    void init();
    // Tears down in the reverse order of init: the fake host is dropped first, then the temporary
    // directory and its files are removed.
    void cleanup();

    void cannotOpen_data();
    void cannotOpen();
    void notADatabase();
    void readOnlyFile();
    void lockedByAnotherConnection_data();
    void lockedByAnotherConnection();
    void lockedAtOpen();
    void fileGoneWhileOpen_data();
    void fileGoneWhileOpen();

private:
    // Heap-held so that init can replace it and cleanup can delete it for every row; destroying it
    // removes the directory tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeHostInstaller> m_host;
    // Path of the main database with the stok table.
    QString m_file;
    // Path of the second database with the TBLSTHAR table, used as the ERP file in settings.
    QString m_erpFile;
};

void tst_DbFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("siparis.db"));
    m_erpFile = m_dir->filePath(QStringLiteral("erp.db"));
    QCOMPARE(createDatabase(m_file, QString::fromLatin1(schema)), QString());
    QCOMPARE(createDatabase(m_erpFile, QStringLiteral("CREATE TABLE TBLSTHAR (FISNO TEXT);"
                                                      "INSERT INTO TBLSTHAR VALUES ('F1');")),
             QString());
    m_host = std::make_unique<FakeHostInstaller>();
}

void tst_DbFiles::cleanup()
{
    m_host.reset();
    m_dir.reset();
}

void tst_DbFiles::cannotOpen_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("erp");
    // "order" and "erp" are names relative to the temporary directory. An empty "erp" means the
    // settings carry no ERP file at all.
    QTest::addColumn<QString>("named"); // the file the message must name

    QTest::newRow("order file missing") << "yok.db"
                                        << ""
                                        << "yok.db";
    QTest::newRow("folder missing") << "yok/siparis.db"
                                    << ""
                                    << "yok/siparis.db";
    // "." resolves to the temporary directory itself, which exists but is not a file. The row
    // leaves "named" empty and is kept out of the does-not-exist check below.
    QTest::newRow("a folder, not a file") << "."
                                          << ""
                                          << "";
    // The order file was created by init, so here the open can only fail on the ERP path.
    QTest::newRow("ERP file missing") << "siparis.db"
                                      << "erp-yok.db"
                                      << "erp-yok.db";
}

void tst_DbFiles::cannotOpen()
{
    QFETCH(QString, order);
    QFETCH(QString, erp);
    QFETCH(QString, named);

    const QString orderFile = m_dir->filePath(order);
    // A row with no ERP file passes a null QString rather than a directory path.
    Connection connection(
        embeddedSettings(orderFile, erp.isEmpty() ? QString() : m_dir->filePath(erp)));
    // errorOf runs open() and hands back the DbError it raises, so its kind and text can be
    // checked.
    const DbError error = errorOf([&] { connection.open(); });
    QCOMPARE(error.kind(), DbError::Kind::LostConnection);
    QVERIFY2(error.text().startsWith(QStringLiteral("Veritabanı dosyası açılamadı: ")),
             qPrintable(error.text()));
    QVERIFY2(error.text().contains(named), qPrintable(error.text()));
    // Callers that classify by text alone must reach the same verdict as the LostConnection kind.
    QVERIFY(db::isLostConnectionText(error.text()));
    QVERIFY(!connection.isOpen());
    // Nothing was created on the way.
    if (order != QLatin1String("siparis.db") && order != QLatin1String("."))
        QVERIFY(!QFile::exists(orderFile));
    // A missing ERP file must not be created either, since SQLite would otherwise make an empty
    // database there.
    if (!erp.isEmpty())
        QVERIFY(!QFile::exists(m_dir->filePath(erp)));
    // The fake host's prepared counter must still be zero after the failed open.
    QCOMPARE(m_host->host.prepared, 0);
}

void tst_DbFiles::notADatabase()
{
    // The file is overwritten with a line of text followed by 4096 'x' bytes. It is non-empty and
    // readable, but it does not start with a database header, so SQLite reports "file is not a
    // database".
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x').prepend("Bu bir veritabanı değil.\n"));
    file.close();

    Connection connection(embeddedSettings(m_file));
    const DbError error = errorOf([&] { connection.open(); });
    // The file is present and readable, so this is a General error rather than a lost connection,
    // matching the "file is not a database" row in tst_DbOdbc's lostConnectionText data.
    QCOMPARE(error.kind(), DbError::Kind::General);
    QVERIFY2(error.text().contains(QStringLiteral("bir veritabanı değil")),
             qPrintable(error.text()));
    QVERIFY2(error.text().contains(QLatin1String("file is not a database")),
             qPrintable(error.text()));
    QVERIFY(!connection.isOpen());
}

void tst_DbFiles::readOnlyFile()
{
#ifndef Q_OS_UNIX
    QSKIP("file modes are a Unix matter here");
#else
    // The file becomes read-only for everyone (mode 0444).
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // ReadOwner|WriteOwner|ExeOwner is 7, no group bits is 0, and ReadOther|ExeOther is 5, giving
    // mode 0705. Another user can therefore reach and read the file but cannot create files beside
    // it.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    // The path is copied so the lambda owns it by value; the lambda may run in a forked child. Its
    // return codes are all small enough to travel as a process exit status.
    const QString file = m_file;
    // 0: refused as read-only; 1: opened; 2: another error; 3: could not leave root.
    const auto attempt = [file]() -> int {
        Connection connection(embeddedSettings(file));
        try {
            connection.open();
            return 1;
        } catch (const DbError &error) {
            // Only a General error whose text mentions "salt okunur" counts as the expected
            // refusal. Any other DbError yields 2, and any exception that is not a DbError
            // propagates out of attempt.
            return error.kind() == DbError::Kind::General &&
                           error.text().contains(QStringLiteral("salt okunur"))
                       ? 0
                       : 2;
        }
    };
    int result = 0;
    // A non-root user is refused by the file mode, so the attempt can run in this process.
    if (::geteuid() != 0) {
        result = attempt();
    } else {
        // Root writes to any file: try as the unprivileged user in a child process.
        const pid_t child = ::fork();
        // A negative result means fork failed and no child exists.
        QVERIFY(child >= 0);
        // Only the child runs this branch.
        if (child == 0) {
            // The group is dropped before the user, because once setuid has succeeded the process
            // no longer has the right to change its gid. _exit skips the atexit handlers and stdio
            // flushing the child inherited from the test process.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            ::_exit(attempt());
        }
        // waitpid blocks until the child ends and must return that child's pid.
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // WIFEXITED fails if the child was killed by a signal, for example a crash inside
        // attempt(). In that case the status holds no exit code to read.
        QVERIFY(WIFEXITED(status));
        // WEXITSTATUS recovers attempt()'s code, or 3 when privileges could not be dropped.
        result = WEXITSTATUS(status);
    }
    // Both the in-process and the forked path must end in the read-only refusal, code 0.
    QCOMPARE(result, 0);
    // Gives the owner write access back on the file before cleanup removes the directory.
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
#endif
}

void tst_DbFiles::lockedByAnotherConnection_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("statement");

    // With a rollback journal, an EXCLUSIVE transaction that has written blocks readers as well as
    // writers, so a plain SELECT must wait.
    QTest::newRow("reading while another writes (rollback journal)")
        << "DELETE"
        << "BEGIN EXCLUSIVE; UPDATE stok SET adet = 0;"
        << "SELECT * FROM stok";
    // In WAL mode readers are not blocked by a writer, so this row checks a second writer against
    // BEGIN IMMEDIATE's write lock instead.
    QTest::newRow("writing while another writes (WAL)")
        << "WAL"
        << "BEGIN IMMEDIATE; UPDATE stok SET adet = 0;"
        << "UPDATE stok SET adet = adet + 1";
}

void tst_DbFiles::lockedByAnotherConnection()
{
    QFETCH(QString, journal);
    QFETCH(QString, lock);
    QFETCH(QString, statement);

    // The other connection opens first and sets the journal mode. WAL mode is stored in the file,
    // so the connection opened next also uses it.
    OtherConnection other(m_file);
    QCOMPARE(other.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(journal).toUtf8()),
             SQLITE_OK);
    Connection connection(embeddedSettings(m_file));
    connection.open();

    // The lock is held until the ROLLBACK further down.
    QCOMPARE(other.exec(lock.toUtf8()), SQLITE_OK);
    const DbError error = errorOf([&] { connection.query(statement, {}, 1); });
    // A busy database is reported as Timeout, not as a lost connection, so callers can retry
    // instead of dropping the connection.
    QCOMPARE(error.kind(), DbError::Kind::Timeout);
    QVERIFY2(error.text().startsWith(QStringLiteral("Veritabanı kilitli")),
             qPrintable(error.text()));
    QVERIFY2(error.text().contains(QLatin1String("database is locked")), qPrintable(error.text()));
    QVERIFY(!db::isLostConnectionText(error.text()));

    // Once the other connection is done, the same statement goes through.
    QCOMPARE(other.exec("ROLLBACK"), SQLITE_OK);
    // The result must be 3 + 5 = 8, showing the other connection's UPDATE to 0 was undone and this
    // connection still works after its timeout.
    QCOMPARE(connection.query(QStringLiteral("SELECT sum(adet) FROM stok")).value(0, 0).toInt(), 8);
    // The statement that failed before must now complete without throwing.
    connection.query(statement, {}, 1);
}

void tst_DbFiles::lockedAtOpen()
{
    OtherConnection other(m_file);
    // The exclusive write transaction keeps the file locked while open() runs.
    QCOMPARE(other.exec("BEGIN EXCLUSIVE; UPDATE stok SET adet = 0;"), SQLITE_OK);
    Connection connection(embeddedSettings(m_file));
    // Set before open() because open itself has to wait on the lock.
    connection.setDefaultTimeout(1);
    const DbError error = errorOf([&] { connection.open(); });
    QCOMPARE(error.kind(), DbError::Kind::Timeout);
    // The timeout message names the database path, not just the lock.
    QVERIFY2(error.text().contains(m_file), qPrintable(error.text()));
    QVERIFY(!connection.isOpen());
    // The other connection releases its lock.
    other.exec("ROLLBACK");
    // The same Connection object can open after the failed attempt, so the failure left it
    // reusable.
    connection.open();
    QVERIFY(connection.isOpen());
}

void tst_DbFiles::fileGoneWhileOpen_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("erp");

    QTest::newRow("order file deleted") << "delete" << false;
    QTest::newRow("order file moved") << "move" << false;
    QTest::newRow("order file replaced") << "replace" << false;
    QTest::newRow("ERP file deleted") << "delete" << true;
}

void tst_DbFiles::fileGoneWhileOpen()
{
    QFETCH(QString, how);
    QFETCH(bool, erp);

    // Both files are attached, so the same test covers losing either one.
    Connection connection(embeddedSettings(m_file, m_erpFile));
    connection.open();
    const QString read =
        erp ? QStringLiteral("SELECT FISNO FROM TBLSTHAR") : QStringLiteral("SELECT kod FROM stok");
    // The expected counts, 1 and 2, are the rows init wrote. This proves the file was readable
    // before it goes away.
    QCOMPARE(connection.query(read).rowCount(), erp ? 1 : 2);

    const QString gone = erp ? m_erpFile : m_file;
    if (how == QLatin1String("move")) {
        // The file is moved to a new name in the same directory, so the original path no longer
        // exists.
        QVERIFY(QFile::rename(gone, gone + QStringLiteral(".eski")));
    } else {
        // For "replace", a new database with the same tables then appears at the old path. The
        // path exists and answers, yet the connection must still notice that it now points at a
        // different file.
        QVERIFY(QFile::remove(gone));
        if (how == QLatin1String("replace"))
            QCOMPARE(createDatabase(gone, QString::fromLatin1(schema)), QString());
    }

    const DbError error = errorOf([&] { connection.query(read); });
    QCOMPARE(error.kind(), DbError::Kind::LostConnection);
    QVERIFY2(error.text().startsWith(QStringLiteral("Veritabanı dosyası taşınmış ya da silinmiş")),
             qPrintable(error.text()));
    // Only the file name is required in the message, not the full path.
    QVERIFY2(error.text().contains(QFileInfo(gone).fileName()), qPrintable(error.text()));
    QVERIFY(db::isLostConnectionText(error.text()));

    // The connection is closed now: every further call says so, writes included.
    QVERIFY(!connection.isOpen());
    // After the loss, a write is refused with a fixed closed-connection text instead of reaching
    // the database.
    const DbError next =
        errorOf([&] { connection.execute(QStringLiteral("UPDATE stok SET adet = 0")); });
    QCOMPARE(next.kind(), DbError::Kind::LostConnection);
    QCOMPARE(next.text(), QStringLiteral("Veritabanı bağlantısı kapalı."));
}

// QTEST_GUILESS_MAIN builds main() around a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_DbFiles)
#include "tst_dbfiles.moc"
