// The data layer's ODBC path run for real: db::Connection on QODBC through unixODBC and the
// SQLite ODBC driver, side by side with the embedded engine (QSQLITE) on the same statements.
// Every test runs once per engine and expects the same values from both.

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using db::DbError;
using db::Params;
using db::ResultSet;

// Runs the data layer's db::Connection once over QODBC and once over QSQLITE, both against the
// same kind of scratch SQLite file. initTestCase first checks that the ODBC driver opens at all.
// initTestCase_data makes every test function run once per engine row. For each test, init builds
// a new temporary directory, an empty database file and a fresh connection with the table t.
// cleanup tears these down in the reverse order. Tests read the engine through engine() and build
// any extra connections with settingsFor(). The metatype declaration lets DbError::Kind serve as a
// QTest data column in errorKinds_data.
Q_DECLARE_METATYPE(DbError::Kind)

namespace {

// Driver names as QSqlDatabase knows them; engine() compares the current row against odbcEngine to
// choose the settings.
const QString odbcEngine = QStringLiteral("QODBC");
const QString embeddedEngine = QStringLiteral("QSQLITE");

// busyMs is in milliseconds, so the default lets a locked file be waited on for 100 seconds; tests
// that expect a refusal pass 1000.
QString odbcString(const QString &file, int busyMs = 100000)
{
    // NoCreat: a missing file is an error, as on the embedded engine. BigInt: INTEGER columns
    // are 64 bits wide, as SQLite's are (the driver reports them as 32-bit INTEGER otherwise,
    // and QODBC then reads them as SQL Server's INT). Timeout: the wait for another
    // connection's lock. The driver takes no braces here.
    return QStringLiteral("DRIVER={SQLite3};Database=%1;NoCreat=1;BigInt=1;Timeout=%2")
        .arg(file)
        .arg(busyMs);
}

// Both branches point at the same kind of file. The ODBC row goes through Engine::SqlServer with a
// raw connection string. The embedded row goes through Engine::Embedded with orderDatabaseFile.
// busyMs only reaches the ODBC string.
db::ConnectionSettings settingsFor(const QString &engine, const QString &file, int busyMs = 100000)
{
    db::ConnectionSettings settings;
    if (engine == odbcEngine) {
        settings.engine = db::Engine::SqlServer;
        settings.rawOdbcConnectionString = odbcString(file, busyMs);
    } else {
        settings.engine = db::Engine::Embedded;
        settings.orderDatabaseFile = file;
    }
    return settings;
}

bool createEmptyFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly); // a file of no bytes is an empty SQLite database
}

// Runs call and returns the DbError it throws. If nothing is thrown, it records a failure and
// returns an empty DbError, and the calling test goes on with its later checks against that empty
// error. Any exception other than DbError passes through.
template<typename Call> DbError errorOf(Call call)
{
    try {
        call();
    } catch (const DbError &error) {
        return error;
    }
    QTest::qFail("no DbError was thrown", __FILE__, __LINE__);
    return DbError(QString());
}

// Created again by init() for every test, so each test starts with an empty t. bit is a plain
// INTEGER that booleans() uses for true/false, and s is long enough for the 280-character text
// row.
const char valuesTable[] =
    "CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, f REAL, s NVARCHAR(300), "
    "d DATETIME, b BLOB, bit INTEGER)";

} // namespace

// Test fields are rebuilt per test function and per engine row: m_dir owns the temporary
// directory, m_file is the scratch database inside it, and m_connection is the open connection to
// it.
class tst_DbOdbcDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initTestCase_data();
    void init();
    void cleanup();

    void namedParameters();
    void nullOfEveryType();
    void datesAndDateTimes();
    void booleans();
    void amountsToTheCent();
    void blobOfOneMegabyte();
    void textsRoundTrip_data();
    void textsRoundTrip();
    void largeResultReadWhole();
    void largeResultCutAtTheLimit();
    void duplicateAndCasedColumnNames();
    void statementWithoutResult();
    void transactions();
    void failingStatementInsideTransaction();
    void refusedCommit();
    void refusedTransactionEnd_data();
    void refusedTransactionEnd();
    void errorKinds_data();
    void errorKinds();
    void openFailures();

private:
    QString engine() const;
    ResultSet one(const QString &sql, const Params &params = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    std::unique_ptr<db::Connection> m_connection;
};

// Fails the whole run up front when QODBC is missing or the SQLite ODBC driver cannot open an
// empty file. Otherwise every ODBC row would fail later with a less telling message.
void tst_DbOdbcDriver::initTestCase()
{
    QVERIFY2(QSqlDatabase::isDriverAvailable(odbcEngine), "Qt's ODBC driver is not installed");
    QSqlDatabase probe = QSqlDatabase::addDatabase(odbcEngine, QStringLiteral("probe"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe.db"));
    QVERIFY(createEmptyFile(file));
    probe.setDatabaseName(odbcString(file));
    QVERIFY2(probe.open(), qPrintable(QStringLiteral("the SQLite ODBC driver (libsqliteodbc, "
                                                     "\"SQLite3\") does not open: ") +
                                      probe.lastError().text()));
    probe.close();
    // The handle is emptied before removeDatabase, so no QSqlDatabase copy still refers to the
    // "probe" connection when it is removed.
    probe = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
}

// Global data: QtTest runs every test function once for each of these two rows, and the row name
// tags each result.
void tst_DbOdbcDriver::initTestCase_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("QODBC") << odbcEngine;
    QTest::newRow("QSQLITE") << embeddedEngine;
}

QString tst_DbOdbcDriver::engine() const
{
    // Reads the engine of the global row that is running now; it only works while a test function
    // or its init/cleanup runs.
    QFETCH_GLOBAL(QString, engine);
    return engine;
}

void tst_DbOdbcDriver::init()
{
    // A new directory per run keeps each engine row and each test on its own file, so no state
    // leaks between them.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("scratch.db"));
    QVERIFY(createEmptyFile(m_file));
    // The connection is opened and t is created before the test body runs. A DbError thrown here
    // fails the current test before its body starts.
    m_connection = std::make_unique<db::Connection>(settingsFor(engine(), m_file));
    m_connection->open();
    m_connection->execute(QString::fromLatin1(valuesTable));
}

void tst_DbOdbcDriver::cleanup()
{
    // The connection goes first so the database file is closed before the directory holding it is
    // deleted.
    m_connection.reset();
    m_dir.reset();
}

// Shorthand for a query on the test's main connection with the full result read.
ResultSet tst_DbOdbcDriver::one(const QString &sql, const Params &params)
{
    return m_connection->query(sql, params);
}

void tst_DbOdbcDriver::namedParameters()
{
    // One name used twice and in another letter case; a parameter the text does not use.
    const ResultSet rows = one(QStringLiteral("SELECT :Adet * :ADET AS kare, :fiyat AS fiyat"),
                               {{QStringLiteral("adet"), 7},
                                {QStringLiteral(":FIYAT"), 12.5},
                                {QStringLiteral("fazla"), 1}});
    // Parameter names match without regard to case and with or without a leading colon: :Adet and
    // :ADET both take adet = 7, giving 7 * 7 = 49, and the key ":FIYAT" fills :fiyat. The unused
    // "fazla" raises no error.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("kare")).toInt(), 49);
    QCOMPARE(rows.value(0, QStringLiteral("fiyat")).toDouble(), 12.5);

    m_connection->execute(QStringLiteral("INSERT INTO t (id, i, s) VALUES (:ID, :i, :S)"),
                          {{QStringLiteral("id"), 1},
                           {QStringLiteral("I"), 3},
                           {QStringLiteral("s"), QStringLiteral("üç")}});
    // Id = 1 fills both :id and :ID, so the row with id 1 matches; no row has i = 1, so exactly
    // one row comes back.
    const ResultSet found = one(QStringLiteral("SELECT i, s FROM t WHERE id = :id OR i = :ID"),
                                {{QStringLiteral("Id"), 1}});
    QCOMPARE(found.rowCount(), 1);
    QCOMPARE(found.value(0, QStringLiteral("s")).toString(), QStringLiteral("üç"));

    // A placeholder with no bound value throws, and the message names that placeholder.
    const DbError missing = errorOf([&] { one(QStringLiteral("SELECT :yok AS x")); });
    QVERIFY2(missing.text().contains(QLatin1String(":yok")), qPrintable(missing.text()));
}

void tst_DbOdbcDriver::nullOfEveryType()
{
    // Nine kinds of null: an untyped QVariant and a typed null for each of eight types. Each one
    // is bound to all six value columns in its own row.
    const QList<QMetaType> types = {QMetaType(),
                                    QMetaType::fromType<int>(),
                                    QMetaType::fromType<qlonglong>(),
                                    QMetaType::fromType<double>(),
                                    QMetaType::fromType<bool>(),
                                    QMetaType::fromType<QString>(),
                                    QMetaType::fromType<QDate>(),
                                    QMetaType::fromType<QDateTime>(),
                                    QMetaType::fromType<QByteArray>()};
    int id = 0;
    for (const QMetaType &type : types) {
        // QVariant(type) is a null value of that type; an invalid QMetaType gives a plain, untyped
        // null QVariant.
        const QVariant null = type.isValid() ? QVariant(type) : QVariant();
        m_connection->execute(
            QStringLiteral("INSERT INTO t (id, i, f, s, d, b, bit) VALUES (:id, :v, :v, :v, :v, "
                           ":v, :v)"),
            {{QStringLiteral("id"), ++id}, {QStringLiteral("v"), null}});
    }
    // Every cell of all nine rows must read back as null, whatever type the null was bound with.
    // The failure text names the column and bound type.
    const ResultSet rows = one(QStringLiteral("SELECT i, f, s, d, b, bit FROM t ORDER BY id"));
    QCOMPARE(rows.rowCount(), types.size());
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (int column = 0; column < rows.columnCount(); ++column) {
            QVERIFY2(
                rows.value(row, column).isNull(),
                qPrintable(QStringLiteral("%1 bound as %2 came back as %3")
                               .arg(rows.columns().at(column), QLatin1String(types.at(row).name()),
                                    rows.value(row, column).toString())));
        }
    }
    // A null parameter compares as NULL on both engines.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) AS n FROM t WHERE s IS NULL AND :p IS NULL"),
                 {{QStringLiteral("p"), QVariant(QMetaType::fromType<QString>())}})
                 .value(0, 0)
                 .toInt(),
             types.size());
}

void tst_DbOdbcDriver::datesAndDateTimes()
{
    // The program runs in Istanbul: a date-time of another zone is stored as local time, and
    // both engines keep whole seconds.
    const QDateTime moment(QDate(2024, 5, 1), QTime(14, 3, 7));
    const QDate day(2024, 2, 29);
    const QList<QVariant> bound = {
        moment, day, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 870)),
        QDateTime(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC), QTime(8, 30, 15, 500)};
    for (int i = 0; i < bound.size(); ++i) {
        m_connection->execute(QStringLiteral("INSERT INTO t (id, d) VALUES (:id, :d)"),
                              {{QStringLiteral("id"), i + 1}, {QStringLiteral("d"), bound.at(i)}});
    }
    const QList<QDateTime> expected = {
        moment, QDateTime(day, QTime(0, 0)), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(2024, 6, 1), QTime(12, 0)), QDateTime(QDate(1900, 1, 1), QTime(8, 30, 15))};
    const ResultSet rows = one(QStringLiteral("SELECT id, d FROM t ORDER BY id"));
    QCOMPARE(rows.rowCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Every stored kind, date, time or date-time, reads back typed as QDateTime.
        QCOMPARE(rows.value(i, QStringLiteral("d")).typeId(), QMetaType::QDateTime);
        QCOMPARE(rows.value(i, QStringLiteral("d")).toDateTime(), expected.at(i));
    }
    // Ordering by d is chronological: row 5 (1900) sorts first and row 3 (1999) second.
    const ResultSet ordered = one(QStringLiteral("SELECT id FROM t ORDER BY d"));
    QCOMPARE(ordered.value(0, 0).toInt(), 5);
    QCOMPARE(ordered.value(1, 0).toInt(), 3);

    // Parameters compare with stored dates: a range over the day, and equality.
    const ResultSet range = one(
        QStringLiteral("SELECT id FROM t WHERE d >= :from AND d < :to ORDER BY id"),
        {{QStringLiteral("from"), QDate(2024, 5, 1)}, {QStringLiteral("to"), QDate(2024, 5, 2)}});
    QCOMPARE(range.rowCount(), 1);
    QCOMPARE(range.value(0, 0).toInt(), 1);
    // The bare date matches row 2, which was stored as a bare date; the 12:00 local date-time
    // matches row 4, the one bound in UTC.
    QCOMPARE(one(QStringLiteral("SELECT id FROM t WHERE d = :d"), {{QStringLiteral("d"), day}})
                 .rowCount(),
             1);
    QCOMPARE(one(QStringLiteral("SELECT id FROM t WHERE d = :d"),
                 {{QStringLiteral("d"), QDateTime(QDate(2024, 6, 1), QTime(12, 0))}})
                 .value(0, 0)
                 .toInt(),
             4);
}

void tst_DbOdbcDriver::booleans()
{
    // true is stored as 1 and false as 0. The bound true then matches only row 1, and the value
    // reads both as the integer 1 and as true.
    m_connection->execute(QStringLiteral("INSERT INTO t (id, bit) VALUES (1, :a), (2, :b)"),
                          {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}});
    const ResultSet rows =
        one(QStringLiteral("SELECT bit FROM t WHERE bit = :v"), {{QStringLiteral("v"), true}});
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, 0).toInt(), 1);
    QCOMPARE(rows.value(0, 0).toBool(), true);
}

void tst_DbOdbcDriver::amountsToTheCent()
{
    const QList<double> amounts = {0.01, 0.1, 19.99, 1234567.89, -0.05, 99999999.99, 0.0};
    for (int i = 0; i < amounts.size(); ++i) {
        m_connection->execute(
            QStringLiteral("INSERT INTO t (id, f) VALUES (:id, :f)"),
            {{QStringLiteral("id"), i + 1}, {QStringLiteral("f"), amounts.at(i)}});
    }
    const ResultSet rows = one(QStringLiteral("SELECT f FROM t ORDER BY id"));
    QCOMPARE(rows.rowCount(), amounts.size());
    for (int i = 0; i < amounts.size(); ++i) {
        // Each amount must come back typed Double and exactly equal to the double that was bound,
        // not only close to it.
        QCOMPARE(rows.value(i, 0).typeId(), QMetaType::Double);
        QCOMPARE(rows.value(i, 0).toDouble(), amounts.at(i));
    }
    // A sum over cents stays at the cent once rounded as the client rounds money.
    const double sum = one(QStringLiteral("SELECT SUM(f) AS s FROM t")).value(0, 0).toDouble();
    // Both sides are scaled to cents and rounded to whole numbers, so float error in SUM below
    // half a cent cannot fail the test.
    QCOMPARE(qRound64(sum * 100),
             qRound64((0.01 + 0.1 + 19.99 + 1234567.89 - 0.05 + 99999999.99) * 100));
    // Whole numbers stay whole numbers.
    const ResultSet ints = one(
        QStringLiteral("SELECT :big AS big, :small AS small"),
        {{QStringLiteral("big"), qlonglong(9007199254740993LL)}, {QStringLiteral("small"), -42}});
    QCOMPARE(ints.value(0, 0).toLongLong(), 9007199254740993LL);
    QCOMPARE(ints.value(0, 1).toInt(), -42);
}

void tst_DbOdbcDriver::blobOfOneMegabyte()
{
    // One MiB of pseudo-random bytes from a fixed seed, so every run and both engines store the
    // same data.
    QByteArray bytes(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(27);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    // Zero bytes at both ends: the whole buffer must survive a leading or trailing NUL, and LENGTH
    // must count all of it.
    bytes[0] = '\0';
    bytes[bytes.size() - 1] = '\0';
    m_connection->execute(QStringLiteral("INSERT INTO t (id, b) VALUES (1, :b)"),
                          {{QStringLiteral("b"), bytes}});
    // An empty but non-null byte array; it has to come back as an empty value, not as NULL.
    m_connection->execute(QStringLiteral("INSERT INTO t (id, b) VALUES (2, :b)"),
                          {{QStringLiteral("b"), QByteArray("")}});
    const ResultSet rows = one(QStringLiteral("SELECT b, LENGTH(b) AS n FROM t ORDER BY id"));
    QCOMPARE(rows.value(0, QStringLiteral("n")).toInt(), bytes.size());
    QCOMPARE(rows.value(0, QStringLiteral("b")).typeId(), QMetaType::QByteArray);
    QVERIFY(rows.value(0, QStringLiteral("b")).toByteArray() == bytes);
    QVERIFY(!rows.value(1, QStringLiteral("b")).isNull());
    QCOMPARE(rows.value(1, QStringLiteral("b")).toByteArray(), QByteArray());
}

void tst_DbOdbcDriver::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Turkish letters") << QStringLiteral("ŞAHİN OTO şğıİöçü ĞÜŞİÖÇ ı i I İ");
    QTest::newRow("outside code page 1254") << QStringLiteral("Ωμέγα Жигули 丰田 ĀŽ € ‰ – “” 🚗 𝔸");
    // 15 characters of prefix plus 265 copies of ş make the 280 characters of the row name.
    QTest::newRow("280-character note")
        << QStringLiteral("Sevkiyat notu: ").append(QString(265, QChar(u'ş')));
    // Quotes, a statement separator, comment markers, a question mark and a colon-name inside the
    // value itself. Bound as a parameter, none of them may be read as SQL or as a placeholder.
    QTest::newRow("quotes and markers") << QStringLiteral("O'Neil \"x\" ; -- /* ? :ad");
    QTest::newRow("empty stays empty") << QString(QLatin1String(""));
    QTest::newRow("blanks kept") << QStringLiteral("  iki  boşluk  ");
    QTest::newRow("code with leading zeros") << QStringLiteral("00123");
}

void tst_DbOdbcDriver::textsRoundTrip()
{
    QFETCH(QString, text);
    m_connection->execute(QStringLiteral("INSERT INTO t (id, s) VALUES (1, :s)"),
                          {{QStringLiteral("s"), text}});
    const ResultSet rows = one(QStringLiteral("SELECT s, LENGTH(s) AS n FROM t"));
    const QVariant value = rows.value(0, QStringLiteral("s"));
    QVERIFY2(!value.isNull(), "came back as NULL");
    QCOMPARE(value.typeId(), QMetaType::QString);
    QCOMPARE(value.toString(), text);
    // SQLite's LENGTH counts code points, and so does the UTF-32 size. Characters outside the BMP,
    // such as the emoji, count once, where QString::size() would count two.
    QCOMPARE(rows.value(0, QStringLiteral("n")).toInt(), int(text.toStdU32String().size()));
    // The text is stored as bound: a comparison with the same parameter finds it.
    QCOMPARE(one(QStringLiteral("SELECT id FROM t WHERE s = :s"), {{QStringLiteral("s"), text}})
                 .rowCount(),
             1);
    QCOMPARE(one(QStringLiteral("SELECT id FROM t WHERE s IS NULL")).rowCount(), 0);
}

void tst_DbOdbcDriver::largeResultReadWhole()
{
    const int count = 100000;
    // The recursive CTE produces x = 1..count in one statement. Row x gets i = 3x, f = x/100 and
    // the text ÜRÜN x.
    m_connection->execute(
        QStringLiteral("INSERT INTO t (id, i, f, s) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                       "SELECT x + 1 FROM n WHERE x < :count) SELECT x, x * 3, x / 100.0, "
                       "'ÜRÜN ' || x FROM n"),
        {{QStringLiteral("count"), count}});
    const ResultSet rows = one(QStringLiteral("SELECT id, i, f, s FROM t ORDER BY id"));
    QCOMPARE(rows.rowCount(), count);
    QCOMPARE(rows.columnCount(), 4);
    // Spot checks at the first, second, middle and last rows of the 100,000 that were read.
    for (int row : {0, 1, count / 2, count - 1}) {
        const int id = row + 1;
        QCOMPARE(rows.value(row, QStringLiteral("id")).toInt(), id);
        QCOMPARE(rows.value(row, QStringLiteral("i")).toInt(), id * 3);
        QCOMPARE(rows.value(row, QStringLiteral("f")).toDouble(), id / 100.0);
        QCOMPARE(rows.value(row, QStringLiteral("s")).toString(),
                 QStringLiteral("ÜRÜN %1").arg(id));
    }
}

void tst_DbOdbcDriver::largeResultCutAtTheLimit()
{
    // A list a user browses reads its first rows only; the rest is not fetched, the cursor is
    // closed (no lock stays for a writer) and the result says it was cut.
    const int count = 100000;
    const int limit = 20000;
    m_connection->execute(
        QStringLiteral("INSERT INTO t (id, s) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                       "SELECT x + 1 FROM n WHERE x < :count) SELECT x, 'ÜRÜN ' || x FROM n"),
        {{QStringLiteral("count"), count}});
    // A second connection on the same file, with a 1000 ms lock wait and the list limit. Only
    // queryList is cut at the limit.
    db::ConnectionSettings settings = settingsFor(engine(), m_file, 1000);
    settings.listRowLimit = limit;
    db::Connection limited(settings);
    limited.setDefaultTimeout(1);
    limited.open();
    const QString list = QStringLiteral("SELECT id, s FROM t WHERE id > :from ORDER BY id");
    // 100,000 rows match and only the first 20,000 come back, with truncated() set; the last of
    // them is row 20,000.
    const ResultSet rows = limited.queryList(list, {{QStringLiteral("from"), 0}});
    QCOMPARE(rows.rowCount(), limit);
    QVERIFY(rows.truncated());
    QCOMPARE(rows.value(0, QStringLiteral("id")).toInt(), 1);
    QCOMPARE(rows.value(limit - 1, QStringLiteral("s")).toString(),
             QStringLiteral("ÜRÜN %1").arg(limit));
    // This DELETE needs the write lock. With a 1000 ms wait it succeeds only if the cut list left
    // no open read on the file.
    db::Connection writer(settingsFor(engine(), m_file, 1000));
    writer.setDefaultTimeout(1);
    writer.open();
    QCOMPARE(writer.execute(QStringLiteral("DELETE FROM t WHERE id > :n"),
                            {{QStringLiteral("n"), count - 10}}),
             10);

    // Exactly the limit's rows are not cut; the whole result of query() neither.
    const ResultSet exact = limited.queryList(list, {{QStringLiteral("from"), count - 10 - limit}});
    QCOMPARE(exact.rowCount(), limit);
    QVERIFY(!exact.truncated());
    // query() on the same limited connection ignores listRowLimit and returns all 99,990 remaining
    // rows.
    const ResultSet whole = limited.query(list, {{QStringLiteral("from"), 0}});
    QCOMPARE(whole.rowCount(), count - 10);
    QVERIFY(!whole.truncated());
}

void tst_DbOdbcDriver::duplicateAndCasedColumnNames()
{
    m_connection->execute(QStringLiteral("INSERT INTO t (id, i, s) VALUES (1, 5, 'x')"));
    const ResultSet rows =
        one(QStringLiteral("SELECT id, i AS Adet, i * 2 AS ADET, s AS adet, id, i AS "
                           "\"ÖZEL_İSKONTO_ÇĞŞÜ\" FROM t"));
    // Column names come back as written, letter case and duplicates included, and the Turkish
    // letters of the quoted name are kept.
    QCOMPARE(rows.columns(),
             QStringList({"id", "Adet", "ADET", "adet", "id", "ÖZEL_İSKONTO_ÇĞŞÜ"}));
    QCOMPARE(rows.row(0), QVariantList({1, 5, 10, QStringLiteral("x"), 1, 5}));
    // Matched without regard to case: the first of the same name wins.
    QCOMPARE(rows.value(0, QStringLiteral("adet")).toInt(), 5);
    QCOMPARE(rows.columnIndex(QStringLiteral("ID")), 0);
}

void tst_DbOdbcDriver::statementWithoutResult()
{
    QCOMPARE(m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (1), (2), (3)")), 3);
    QCOMPARE(m_connection->execute(QStringLiteral("UPDATE t SET i = 1 WHERE id > 1")), 2);
    QCOMPARE(m_connection->execute(QStringLiteral("DELETE FROM t WHERE id = 99")), 0);
    // execute() returns the affected-row count for changes, and -1 for a statement that yields
    // rows.
    QCOMPARE(m_connection->execute(QStringLiteral("SELECT id FROM t")), -1); // rows, no count
    // query() on a statement without a result gives no columns and no rows, but the UPDATE itself
    // still takes effect.
    const ResultSet none = one(QStringLiteral("UPDATE t SET i = 2 WHERE id = 1"));
    QCOMPARE(none.columnCount(), 0);
    QCOMPARE(none.rowCount(), 0);
    QCOMPARE(one(QStringLiteral("SELECT i FROM t WHERE id = 1")).value(0, 0).toInt(), 2);
    // A SELECT that matches nothing still reports its column names.
    const ResultSet empty = one(QStringLiteral("SELECT id, s FROM t WHERE id = 99"));
    QCOMPARE(empty.columns(), QStringList({"id", "s"}));
    QCOMPARE(empty.rowCount(), 0);
}

void tst_DbOdbcDriver::transactions()
{
    QVERIFY(!m_connection->inTransaction());
    m_connection->beginTransaction();
    QVERIFY(m_connection->inTransaction());
    m_connection->beginTransaction(); // one is open: nothing happens
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    m_connection->commit();
    QVERIFY(!m_connection->inTransaction());

    m_connection->beginTransaction();
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
    // Inside its own transaction the connection sees its uncommitted insert: 2 rows.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM t")).value(0, 0).toInt(), 2);
    m_connection->rollback();
    QVERIFY(!m_connection->inTransaction());
    m_connection->rollback(); // none open: nothing happens

    // What another connection sees is what was committed.
    db::Connection other(settingsFor(engine(), m_file));
    other.open();
    const ResultSet seen = other.query(QStringLiteral("SELECT id FROM t ORDER BY id"));
    QCOMPARE(seen.rowCount(), 1);
    QCOMPARE(seen.value(0, 0).toInt(), 1);

    // commit() with no transaction open throws a General error. rollback() in the same state, just
    // above, stays silent.
    const DbError error = errorOf([&] { m_connection->commit(); });
    QCOMPARE(error.kind(), DbError::Kind::General);
}

void tst_DbOdbcDriver::failingStatementInsideTransaction()
{
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    m_connection->beginTransaction();
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
    // The duplicate id 1 breaks the primary key; the message carries the engine's UNIQUE text.
    const DbError error =
        errorOf([&] { m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (1)")); });
    QCOMPARE(error.kind(), DbError::Kind::General);
    QVERIFY2(error.text().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive),
             qPrintable(error.text()));
    // The transaction is still open and whole: the caller decides.
    QVERIFY(m_connection->inTransaction());
    // The failed statement leaves the transaction's earlier insert in place: ids 1 and 2.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM t")).value(0, 0).toInt(), 2);
    m_connection->rollback();
    QVERIFY(!m_connection->inTransaction());
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM t")).value(0, 0).toInt(), 1);
    // The connection goes on working outside a transaction.
    QCOMPARE(m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (3)")), 1);
}

void tst_DbOdbcDriver::refusedCommit()
{
    // Another connection reads in an open transaction: its lock keeps this one's COMMIT from
    // writing the file, and the engine refuses it once its wait has passed.
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    // The main connection is reopened with a 1000 ms lock wait, so the refused commit fails
    // quickly.
    m_connection->close();
    m_connection = std::make_unique<db::Connection>(settingsFor(engine(), m_file, 1000));
    m_connection->setDefaultTimeout(1);
    m_connection->open();

    // The reader goes straight through the SQLite C API, not through db::Connection. It opens the
    // file read-write and must not create it.
    sqlite3 *reader = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(m_file).constData(), &reader, SQLITE_OPEN_READWRITE,
                             nullptr),
             SQLITE_OK);
    // The guard closes the reader on every way out of the test, including a failed check that
    // returns early.
    const auto closeReader = qScopeGuard([&] { sqlite3_close(reader); });
    // BEGIN followed by a SELECT takes a shared lock that stays until the reader's COMMIT.
    QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM t;", nullptr, nullptr, nullptr),
             SQLITE_OK);

    m_connection->beginTransaction();
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
    const DbError refused = errorOf([&] { m_connection->commit(); });
    qInfo("refused commit: %s", qPrintable(refused.text()));
    // A lock refusal must not be reported as a lost connection; the text starts with the layer's
    // fixed prefix for a save that failed.
    QVERIFY2(refused.kind() != DbError::Kind::LostConnection, qPrintable(refused.text()));
    QVERIFY(refused.text().startsWith(QStringLiteral("Değişiklikler kaydedilemedi")));
    // Ended in a known state: rolled back, the connection usable, nothing half saved.
    QVERIFY(!m_connection->inTransaction());
    // Once the reader has released its lock, the count of 1 shows that row 2 was rolled back and
    // not written.
    QCOMPARE(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM t")).value(0, 0).toInt(), 1);
}

void tst_DbOdbcDriver::refusedTransactionEnd_data()
{
    QTest::addColumn<bool>("commit"); // ended with commit() (else rollback())
    QTest::addColumn<int>("refusedCommits");
    QTest::addColumn<int>("refusedRollbacks");

    // Counts of commit and rollback refusals handed to the test seam for each case.
    QTest::newRow("rollback refused") << false << 0 << 1;
    QTest::newRow("commit and its rollback refused") << true << 1 << 1;
}

void tst_DbOdbcDriver::refusedTransactionEnd()
{
    // A refused rollback (the engine's refusal played by the connection's test seam) closes the
    // link and opens it again. An ODBC driver refuses to disconnect inside a transaction, so the
    // layer ends it on the link first: nothing escapes, nothing of the transaction stays, and
    // no lock is left behind for the next writer.
    QFETCH(bool, commit);
    QFETCH(int, refusedCommits);
    QFETCH(int, refusedRollbacks);
    // Row 1 is committed before the transaction; row 3 is inserted inside it and must not survive.
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    // A temporary table lives as long as the link: it tells a reopened connection.
    m_connection->execute(QStringLiteral("CREATE TEMP TABLE iz (x INTEGER)"));
    m_connection->beginTransaction();
    m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
    // Set after the insert, so only the ends of this transaction are refused, the given number of
    // times each.
    m_connection->failTransactionEndsForTesting(refusedCommits, refusedRollbacks);
    if (commit) {
        const DbError error = errorOf([&] { m_connection->commit(); });
        QVERIFY2(error.text().startsWith(QStringLiteral("Değişiklikler kaydedilemedi, işlem "
                                                         "geri alındı")),
                 qPrintable(error.text()));
        // A refused commit throws after its rollback was refused too. The kind is General, not
        // LostConnection, because the link came back.
        QCOMPARE(error.kind(), DbError::Kind::General); // it opened again
    } else {
        // A refused rollback gives false and throws nothing.
        QVERIFY(!m_connection->rollback());
    }
    QVERIFY(m_connection->isOpen());
    QVERIFY(!m_connection->inTransaction());
    // Only row 1 is left: nothing of the transaction stayed.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM t")).value(0, 0).toInt(), 1);
    // The temp table is gone, so the link really was closed and opened again.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'iz'"))
                 .value(0, 0)
                 .toInt(),
             0);

    // Another writer must get the lock within 1000 ms. Then the main connection writes again, and
    // the other one sees rows 1, 4 and 5.
    db::Connection other(settingsFor(engine(), m_file, 1000));
    other.setDefaultTimeout(1);
    other.open();
    QCOMPARE(other.execute(QStringLiteral("INSERT INTO t (id) VALUES (4)")), 1);
    m_connection->beginTransaction();
    QCOMPARE(m_connection->execute(QStringLiteral("INSERT INTO t (id) VALUES (5)")), 1);
    m_connection->commit();
    QCOMPARE(other.query(QStringLiteral("SELECT COUNT(*) FROM t")).value(0, 0).toInt(), 3);
}

void tst_DbOdbcDriver::errorKinds_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<DbError::Kind>("kind");
    QTest::newRow("syntax error") << "SELEC id FROM t" << DbError::Kind::General;
    QTest::newRow("missing table") << "SELECT id FROM tb_yok" << DbError::Kind::General;
    QTest::newRow("missing column") << "SELECT yok FROM t" << DbError::Kind::General;
    // Both values sit in one statement, so the second breaks the primary key against the first.
    QTest::newRow("constraint") << "INSERT INTO t (id) VALUES (1), (1)" << DbError::Kind::General;
}

void tst_DbOdbcDriver::errorKinds()
{
    QFETCH(QString, sql);
    QFETCH(DbError::Kind, kind);
    const DbError error = errorOf([&] { m_connection->execute(sql); });
    QVERIFY2(error.kind() == kind, qPrintable(error.text()));
    QVERIFY(!error.text().isEmpty());
    // Statement errors must never carry text the layer would read as a lost connection.
    QVERIFY(!db::isLostConnectionText(error.text()));
    // The connection stays usable.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) AS n FROM t")).rowCount(), 1);
}

void tst_DbOdbcDriver::openFailures()
{
    // What each engine says when it cannot open the file. The SQLite ODBC driver reports every
    // failed open as "[SQLite]connect failed" with SQLSTATE HY000, a General error; the embedded
    // engine sorts a missing file as a lost connection.
    const bool odbc = engine() == odbcEngine;
    // The expected kind for a file that cannot be opened depends on the engine: General over ODBC,
    // LostConnection on the embedded engine.
    const DbError::Kind missingKind = odbc ? DbError::Kind::General : DbError::Kind::LostConnection;
    // A missing file, and a file inside a missing directory.
    for (const QString &name : {QStringLiteral("yok.db"), QStringLiteral("yok/siparis.db")}) {
        const QString file = m_dir->filePath(name);
        db::Connection connection(settingsFor(engine(), file));
        const DbError error = errorOf([&] { connection.open(); });
        qInfo("%s: %s", qPrintable(name), qPrintable(error.text()));
        QVERIFY2(error.kind() == missingKind, qPrintable(error.text()));
        QVERIFY(!connection.isOpen());
        // Opening must not create the file; for ODBC, NoCreat=1 in the connection string asks for
        // this.
        QVERIFY2(!QFile::exists(file), "the driver created the missing file");
        // A connection that failed to open throws on use and does not run the statement.
        QVERIFY_THROWS_EXCEPTION(DbError, connection.query(QStringLiteral("SELECT 1")));
    }

    QFile garbage(m_dir->filePath(QStringLiteral("garbage.db")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that exists but is not a SQLite database.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    db::Connection notADatabase(settingsFor(engine(), garbage.fileName()));
    // open() may still succeed here, so the query is in the same call. Whichever of the two fails
    // first supplies the error.
    const DbError error = errorOf([&] {
        notADatabase.open();
        notADatabase.query(QStringLiteral("SELECT COUNT(*) FROM t"));
    });
    qInfo("not a database: %s", qPrintable(error.text()));
    QCOMPARE(error.kind(), DbError::Kind::General);
    QVERIFY(error.text().contains(QLatin1String("not a database")));
}

int main(int argc, char **argv)
{
    // A zone other than UTC, so that local time is seen in the date tests.
    qputenv("TZ", "Europe/Istanbul");
    QCoreApplication application(argc, argv);
    tst_DbOdbcDriver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dbodbcdriver.moc"
