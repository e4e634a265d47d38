// The data layer on the embedded engine: parameters, results, procedure calls (as EXEC text
// and as procedure objects), transactions and timeouts.

#include "fakehost.h"
#include "testdatabase.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/likepattern.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using db::Connection;
using db::DbError;
using db::Param;
using db::Params;
using db::ProcParam;
using db::ProcParams;

// Both types must be known to the meta-type system before QTest::addColumn and QFETCH can carry
// them in data-driven tests.
Q_DECLARE_METATYPE(db::Params)
Q_DECLARE_METATYPE(DbError::Kind)

namespace {

// Several tests depend on these rows: three in all, C1 twice (borc 100 and 50.5, alacak 0 and 20,
// in date order) and C2 once on 2024-03-01.
const char schema[] = R"(
CREATE TABLE hareket (id INTEGER PRIMARY KEY, cari_kod TEXT,
    tarih DATETIME DEFAULT (datetime('now', 'localtime')), borc REAL, alacak REAL);
CREATE TABLE veri (id INTEGER PRIMARY KEY, ad TEXT, tarih DATETIME, resim BLOB, bayrak INTEGER);
INSERT INTO hareket (cari_kod, tarih, borc, alacak) VALUES
    ('C1', '2024-01-05 10:00:00', 100, 0),
    ('C1', '2024-02-01 09:30:00', 50.5, 20),
    ('C2', '2024-03-01 00:00:00', 7, 0);
)";

} // namespace

class tst_Db : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parameters_data();
    void parameters();
    void missingParameterIsAnError();
    void blobsDatesAndNullsRoundTrip();
    void resultColumnsMatchWithoutCase();
    void emptyResultKeepsColumns();
    void rowsBuiltValueByValue();
    void executeCountsRows();
    void noCursorStaysOpen();
    void failedStatementRunsAgain();

    void execTextReachesHost_data();
    void execTextReachesHost();
    void unknownProcedureIsUnsupported();
    void hostErrorPassesThrough();
    void procedureObjectOutputs();
    void procedureObjectUnsetAndNull();

    void transactionsBeginUnlessOpen();
    void commitWithoutTransactionIsAnError();
    void hostCallInsideTransactionRollsBack();
    void refusedTransactionEndLeavesKnownState_data();
    void refusedTransactionEndLeavesKnownState();

    void timeout_data();
    void timeout();

    void closedConnection();
    void reopenAndTwoConnections();
    void moreThanOneStatementIsRefused();
    void likePatterns_data();
    void likePatterns();

private:
    // Reset in reverse order in cleanup(): the connection before the host it may call, and both
    // before the folder holding the file.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeHostInstaller> m_host;
    std::unique_ptr<Connection> m_connection;
    QString m_file;
};

// Each test runs on a fresh database file built from the schema; the host is installed before
// open(), so opening already goes through FakeHost.
void tst_Db::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("siparis.db"));
    QCOMPARE(createDatabase(m_file, QString::fromUtf8(schema)), QString());
    m_host = std::make_unique<FakeHostInstaller>();
    m_connection =
        std::make_unique<Connection>(embeddedSettings(m_file), QStringLiteral("dbSirket"));
    m_connection->open();
}

void tst_Db::cleanup()
{
    m_connection.reset();
    m_host.reset();
    m_dir.reset();
}

void tst_Db::parameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QVariantList>("expected");

    // :Kod and :MIN find KOD and min; only C1's row of 100 is above 60.
    QTest::newRow("name without regard to case")
        << "SELECT borc FROM hareket WHERE cari_kod = :Kod AND borc > :MIN"
        << Params{{"KOD", "C1"}, {"min", 60}} << QVariantList{100.0};
    // A name given with its leading colon is matched too; C2 has one row.
    QTest::newRow("name with a colon") << "SELECT count(*) FROM hareket WHERE cari_kod = :KOD"
                                       << Params{{":KOD", "C2"}} << QVariantList{1};
    // Every occurrence of a repeated name gets the value: 41 and 41 + 1.
    QTest::newRow("one name used twice")
        << "SELECT :A AS x, :A + 1 AS y" << Params{{"A", 41}} << QVariantList{41, 42};
    // Names are found right after = and >=; C1's rows of 100 and 50.5 both pass borc >= 50.
    QTest::newRow("no blank before the parameter")
        << "SELECT count(*) FROM hareket WHERE cari_kod=:KOD AND borc>=:B"
        << Params{{"KOD", "C1"}, {"B", 50}} << QVariantList{2};
    QTest::newRow("null of no type")
        << "SELECT :A IS NULL" << Params{{"A", QVariant()}} << QVariantList{1};
    // Typed or untyped, a null QVariant binds as SQL NULL.
    QTest::newRow("null of a type")
        << "SELECT :A IS NULL" << Params{{"A", QVariant(QMetaType::fromType<QString>())}}
        << QVariantList{1};
    // The quoted ':KOD' stays text and only the bare :KOD is bound, giving ":KOD" joined to "x".
    QTest::newRow("colon inside a literal is text")
        << "SELECT ':KOD' || :KOD" << Params{{"KOD", "x"}} << QVariantList{":KODx"};
    QTest::newRow("bool as 0/1") << "SELECT :B + 0" << Params{{"B", true}} << QVariantList{1};
    // Dates bind as text comparable with the stored values: '2024-02-01 09:30:00' lies between the
    // two bounds, while C2's '2024-03-01 00:00:00' fails the strict < on SON.
    QTest::newRow("date as stored text")
        << "SELECT count(*) FROM hareket WHERE tarih >= :ILK AND tarih < :SON"
        << Params{{"ILK", QDate(2024, 2, 1)}, {"SON", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}}
        << QVariantList{1};
    QTest::newRow("extra parameters are ignored")
        << "SELECT 1" << Params{{"UNUSED", 5}} << QVariantList{1};
}

void tst_Db::parameters()
{
    QFETCH(QString, sql);
    QFETCH(Params, params);
    QFETCH(QVariantList, expected);

    // Values are compared as text, so an integer read back against a real expected value, or the
    // reverse, still matches.
    const db::ResultSet result = m_connection->query(sql, params);
    QCOMPARE(result.rowCount(), 1);
    QCOMPARE(result.columnCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(result.value(0, i).toString(), expected.at(i).toString());
}

void tst_Db::missingParameterIsAnError()
{
    // The error names the unbound placeholder with its colon and is a general error, not one that
    // reads as a lost connection.
    const DbError error = errorOf([&] {
        m_connection->query(QStringLiteral("SELECT * FROM hareket WHERE cari_kod = :CARIKOD"),
                            {{"KOD", "C1"}});
    });
    QCOMPARE(error.kind(), DbError::Kind::General);
    QVERIFY2(error.text().contains(QLatin1String(":CARIKOD")), qPrintable(error.text()));
    QVERIFY(!db::isLostConnectionText(error.text()));
}

void tst_Db::blobsDatesAndNullsRoundTrip()
{
    // PNG header bytes, a NUL and 1000 bytes of 0xff: content that is not valid text must come
    // back unchanged.
    QByteArray picture("\x89PNG\r\n\x1a\n", 8);
    picture.append('\0').append(QByteArray(1000, '\xff'));
    const QDateTime when(QDate(2024, 5, 1), QTime(14, 3, 7, 250));
    // The typed null for AD and false for BAYRAK are stored as NULL and 0, as read back below.
    const int inserted = m_connection->execute(
        QStringLiteral("INSERT INTO veri (ad, tarih, resim, bayrak) VALUES (:AD, :TARIH, :RESIM, "
                       ":BAYRAK)"),
        {{"AD", QVariant(QMetaType::fromType<QString>())},
         {"TARIH", when},
         {"RESIM", picture},
         {"BAYRAK", false}});
    QCOMPARE(inserted, 1);

    // Even under an alias the column comes back as a date, with the 250 ms gone.
    const db::ResultSet stored =
        m_connection->query(QStringLiteral("SELECT tarih AS metin FROM veri"));
    // Stored as text in the embedded form, milliseconds dropped; read back as a date column.
    QCOMPARE(stored.value(0, "metin"), QVariant(QDateTime(when.date(), QTime(14, 3, 7))));

    // Column t, cast to VARCHAR, must still convert to the same second-precision date.
    const db::ResultSet rows = m_connection->query(QStringLiteral(
        "SELECT ad, tarih, resim, bayrak, CAST(tarih AS VARCHAR(30)) AS t FROM veri"));
    QVERIFY(rows.value(0, "ad").isNull());
    QCOMPARE(rows.value(0, "tarih").typeId(), QMetaType::QDateTime);
    QCOMPARE(rows.value(0, "tarih").toDateTime(), QDateTime(when.date(), QTime(14, 3, 7)));
    QCOMPARE(rows.value(0, "resim").toByteArray(), picture);
    QCOMPARE(rows.value(0, "bayrak").toInt(), 0);
    QCOMPARE(rows.value(0, "t").toDateTime(), QDateTime(when.date(), QTime(14, 3, 7)));

    // typeof shows the engine really stores the date as text.
    const db::ResultSet raw = m_connection->query(
        QStringLiteral("SELECT substr(tarih, 1, 19) || '' AS x, typeof(tarih) FROM veri"));
    QCOMPARE(raw.value(0, 1).toString(), QStringLiteral("text"));

    // A date column holding NULL stays null, with the date type.
    m_connection->execute(QStringLiteral("UPDATE veri SET tarih = NULL"));
    // After the UPDATE the value is null but still typed QDateTime, not an untyped null.
    const QVariant none = m_connection->query(QStringLiteral("SELECT tarih FROM veri")).value(0, 0);
    QVERIFY(none.isNull());
    QCOMPARE(none.typeId(), QMetaType::QDateTime);
}

void tst_Db::resultColumnsMatchWithoutCase()
{
    const db::ResultSet result = m_connection->query(
        QStringLiteral("SELECT cari_kod AS Kosul_Kodu, borc FROM hareket ORDER BY id"));
    QCOMPARE(result.rowCount(), 3);
    // Column names are looked up without regard to case.
    QCOMPARE(result.columnIndex(QStringLiteral("KOSUL_KODU")), 0);
    QCOMPARE(result.value(1, "BORC").toDouble(), 50.5);
    QVERIFY(!result.hasColumn(QStringLiteral("alacak")));
    // An unknown name throws a general error, and row index 3 of three rows throws with the
    // 1-based number "4." in its text.
    QCOMPARE(errorOf([&] { result.value(0, "KOSULKODU"); }).kind(), DbError::Kind::General);
    QVERIFY(errorOf([&] { result.value(3, 0); }).text().contains(QLatin1String("4.")));
}

// A long result built value by value (as the stand-in reads rows) holds what appendRow() holds:
// every type, texts of any letters and length, over many rows; an edited row keeps its place.
void tst_Db::rowsBuiltValueByValue()
{
    // Six texts, cycled by row % 6: empty, ASCII, Turkish letters, 300 characters and 70000 copies
    // of U+015F, so short, multi-byte and very long texts all pass through addUtf8Text.
    const QString longText(300, QLatin1Char('x'));
    const QStringList texts = {"", "ASCII 01", "Çamurluk ön sol", "İŞĞ ıüö", longText,
                               QString(70000, QChar(0x15F))};
    db::ResultSet built(QStringList{"a", "b", "c", "d", "e"});
    db::ResultSet appended(built.columns());
    for (int row = 0; row < 5000; ++row) {
        const QString text = texts.at(row % texts.size());
        const QByteArray utf8 = text.toUtf8();
        const QDateTime when(QDate(2026, 1, 1 + row % 28), QTime(12, 30));
        built.beginRow();
        // Shifting by 33 puts every value but row 0's above 32 bits (row 1 gives 8589934592), so
        // any truncation to int would show.
        built.addInteger(qint64(row) << 33);
        built.addReal(row / 7.0);
        built.addUtf8Text(utf8.constData(), utf8.size());
        built.addNull();
        built.addValue(when);
        built.endRow();
        // appendRow builds the same row from QVariants; the two results must agree value by value.
        appended.appendRow({qlonglong(row) << 33, row / 7.0, text, QVariant(), when});
    }
    QCOMPARE(built.rowCount(), appended.rowCount());
    for (int row = 0; row < built.rowCount(); ++row) {
        const QVariantList values = built.row(row);
        QCOMPARE(values, appended.row(row));
        // Integers must come back as LongLong and the null as an invalid QVariant, not merely a
        // null one.
        QCOMPARE(values.at(0).typeId(), QMetaType::LongLong);
        QCOMPARE(values.at(2).typeId(), QMetaType::QString);
        QVERIFY(!values.at(3).isValid());
    }

    // Row 4321 holds "ASCII 01" (4321 % 6 is 1); replacing it with the longer "değişti" in the
    // copy must leave the original unchanged and both neighbouring rows of the copy intact.
    db::ResultSet copy = built;
    copy.setValue(4321, 2, QStringLiteral("değişti"));
    QCOMPARE(copy.value(4321, 2).toString(), QStringLiteral("değişti"));
    QCOMPARE(built.value(4321, 2), appended.value(4321, 2));
    QCOMPARE(copy.row(4320), appended.row(4320));
    QCOMPARE(copy.row(4322), appended.row(4322));
}

void tst_Db::emptyResultKeepsColumns()
{
    const db::ResultSet result = m_connection->query(
        QStringLiteral("SELECT cari_kod, borc FROM hareket WHERE cari_kod = :KOD"),
        {{"KOD", "YOK"}});
    // No rows, yet the column names are still known.
    QVERIFY(result.isEmpty());
    QCOMPARE(result.columns(), QStringList({"cari_kod", "borc"}));
}

void tst_Db::executeCountsRows()
{
    // C1's two rows are updated, the DELETE matches nothing, and an EXEC call reports -1 instead
    // of a count.
    QCOMPARE(m_connection->execute(QStringLiteral("UPDATE hareket SET alacak = 1 WHERE "
                                                  "cari_kod = :KOD"),
                                   {{"KOD", "C1"}}),
             2);
    QCOMPARE(m_connection->execute(QStringLiteral("DELETE FROM hareket WHERE cari_kod = 'YOK'")),
             0);
    QCOMPARE(m_connection->execute(QStringLiteral("EXEC ap_Echo 1")), -1);
}

void tst_Db::noCursorStaysOpen()
{
    // The file is in rollback-journal mode: a reader left open would block every writer.
    const QString all = QStringLiteral("SELECT * FROM hareket WHERE borc >= :B");
    // This read must release its lock on return; otherwise the DELETE on the other connection,
    // given a one-second timeout as its third argument, would fail.
    QCOMPARE(m_connection->query(all, {{"B", 0}}).rowCount(), 3);
    Connection other(embeddedSettings(m_file));
    other.open();
    // Deletes C2's single row; the repeated query on the first connection then finds 2, and the
    // last DELETE removes those 2.
    QCOMPARE(other.execute(QStringLiteral("DELETE FROM hareket WHERE cari_kod = 'C2'"), {}, 1), 1);
    // The same statement again sees the change.
    QCOMPARE(m_connection->query(all, {{"B", 0}}).rowCount(), 2);
    QCOMPARE(other.execute(QStringLiteral("DELETE FROM hareket"), {}, 1), 2);
}

void tst_Db::failedStatementRunsAgain()
{
    const QString insert = QStringLiteral("INSERT INTO veri (id, ad) VALUES (:ID, :AD)");
    QCOMPARE(m_connection->execute(insert, {{"ID", 1}, {"AD", "a"}}), 1);
    // The duplicate id 1 fails on the UNIQUE constraint, and the same statement text must then run
    // again with new values; group_concat shows "b" was never stored.
    const DbError error = errorOf([&] { m_connection->execute(insert, {{"ID", 1}, {"AD", "b"}}); });
    QCOMPARE(error.kind(), DbError::Kind::General);
    QVERIFY2(error.text().contains(QLatin1String("UNIQUE")), qPrintable(error.text()));
    QCOMPARE(m_connection->execute(insert, {{"ID", 2}, {"AD", "c"}}), 1);
    QCOMPARE(m_connection->query(QStringLiteral("SELECT group_concat(ad) FROM veri"))
                 .value(0, 0)
                 .toString(),
             QStringLiteral("a,c"));
}

void tst_Db::execTextReachesHost_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("names");

    // Each row gives the text, the values the host must receive and their names, empty for
    // positional arguments.
    QTest::newRow("EXEC with parameters")
        << "EXEC ap_Echo :A,:B" << QVariantList{"x", 7} << QStringList{"", ""};
    QTest::newRow("lower-case exec")
        << "exec ap_Echo :A, :b" << QVariantList{"x", 7} << QStringList{"", ""};
    // The procedure name alone is enough; arguments arrive in the order written, :B before :A.
    QTest::newRow("without EXEC") << "ap_Echo :B,:A" << QVariantList{7, "x"} << QStringList{"", ""};
    QTest::newRow("literal 'L' then parameter")
        << "EXEC ap_Echo 'L',:IPOS" << QVariantList{"L", 3} << QStringList{"", ""};
    // The dbo. prefix is dropped before lookup; signed and decimal numbers, NULL and an N'...'
    // literal reach the host as values.
    QTest::newRow("numbers, null, N-literal")
        << "EXEC dbo.ap_Echo -1, 2.5, NULL, N'Şişli'" << QVariantList{-1, 2.5, QVariant(), "Şişli"}
        << QStringList{"", "", "", ""};
    QTest::newRow("no arguments") << "EXEC ap_Echo" << QVariantList{} << QStringList{};
    // Named arguments keep their @ names, and :A inside one is still bound from the parameters.
    QTest::newRow("named arguments") << "EXEC ap_Echo @KOD = :A, @ADET = 2" << QVariantList{"x", 2}
                                     << QStringList{"@KOD", "@ADET"};
    QTest::newRow("trailing blank and semicolon")
        << "EXEC ap_Echo :A ; " << QVariantList{"x"} << QStringList{""};
    // :D is bound from a QDate in the parameters but must reach the host as a midnight QDateTime.
    QTest::newRow("date parameter")
        << "EXEC ap_Echo :D" << QVariantList{QDateTime(QDate(2024, 2, 29), QTime(0, 0))}
        << QStringList{""};
}

void tst_Db::execTextReachesHost()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, arguments);
    QFETCH(QStringList, names);
    // A superset of what any row uses; the unused entries are ignored.
    const Params params{{"A", "x"}, {"B", 7}, {"IPOS", 3}, {"D", QDate(2024, 2, 29)}};

    const db::ResultSet result = m_connection->query(sql, params);
    FakeHost &host = m_host->host;
    // Compared in lower case because the text may write the name in any case.
    QCOMPARE(host.lastProcedure.toLower(), QStringLiteral("ap_echo"));
    QCOMPARE(host.lastArgs.size(), arguments.size());
    for (int i = 0; i < arguments.size(); ++i) {
        QCOMPARE(host.lastArgs.at(i).name, names.at(i));
        QCOMPARE(host.lastArgs.at(i).value, arguments.at(i));
    }
    QCOMPARE(result.rowCount(), 1);
    QCOMPARE(result.columnCount(), arguments.size());
}

void tst_Db::unknownProcedureIsUnsupported()
{
    const DbError error = errorOf([&] {
        m_connection->query(QStringLiteral("EXEC ap_GetBanner 'L',:IPOS"), {{"IPOS", 1}});
    });
    // Any name the host lacks is Unsupported, with a message naming it, whether reached through
    // EXEC text or through callProcedure.
    QCOMPARE(error.kind(), DbError::Kind::Unsupported);
    QCOMPARE(error.text(), QStringLiteral("Gömülü veritabanında 'ap_GetBanner' prosedürü yok."));

    ProcParams params{ProcParam::in("@A", 1)};
    QCOMPARE(errorOf([&] { m_connection->callProcedure(QStringLiteral("ap_Yok"), params); }).kind(),
             DbError::Kind::Unsupported);
}

void tst_Db::hostErrorPassesThrough()
{
    const DbError error = errorOf([&] { m_connection->query(QStringLiteral("EXEC ap_Fail")); });
    // The host's own DbError keeps its kind and text unchanged.
    QCOMPARE(error.kind(), DbError::Kind::General);
    QCOMPARE(error.text(), QStringLiteral("ap_Fail bilerek hata verdi."));
    // The connection goes on.
    QCOMPARE(m_connection->query(QStringLiteral("SELECT 1")).value(0, 0).toInt(), 1);
}

void tst_Db::procedureObjectOutputs()
{
    // TALACAK lacks the @, @SAYAC is turned into an in/out argument starting at 10, and @NOT is an
    // extra input ap_Totals never reads.
    ProcParams params{ProcParam::in("@CARIKOD", "C1"),
                      ProcParam::out("@TBORC", QMetaType::fromType<double>()),
                      ProcParam::out("TALACAK", QMetaType::fromType<double>()),
                      ProcParam::out("@CARIISIM", QMetaType::fromType<QString>(), 100),
                      ProcParam::in("@SAYAC", 10)};
    params[4].direction = ProcParam::Direction::InOut;
    params.append(ProcParam::in("@NOT", "x"));

    const db::ResultSet rows = m_connection->callProcedure(QStringLiteral("ap_Totals"), params, 90);
    // The rows first, then the outputs.
    QCOMPARE(rows.rowCount(), 2);
    // C1's rows come in date order, so the second is 2024-02-01 09:30.
    QCOMPARE(rows.value(1, "TARIH").toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(9, 30)));
    // Outputs: debit 100 + 50.5 = 150.5, credit 0 + 20 = 20, and @SAYAC 10 plus two rows = 12.
    QCOMPARE(params.at(1).value.toDouble(), 150.5);
    QCOMPARE(params.at(2).value.toDouble(), 20.0);
    QCOMPARE(params.at(2).name, QStringLiteral("TALACAK")); // the caller's names stay
    QCOMPARE(params.at(3).value.toString(), QStringLiteral("Hesap C1"));
    QCOMPARE(params.at(3).value.typeId(), QMetaType::QString);
    QCOMPARE(params.at(4).value.toInt(), 12);
    QCOMPARE(params.at(0).value.toString(), QStringLiteral("C1")); // inputs are left alone

    // The host saw '@' names in the caller's order.
    const ProcParams &seen = m_host->host.lastArgs;
    // The host got all six arguments, with "@" put in front of TALACAK, and each output kept its
    // direction.
    QCOMPARE(seen.size(), 6);
    QCOMPARE(seen.at(2).name, QStringLiteral("@TALACAK"));
    QCOMPARE(seen.at(1).direction, ProcParam::Direction::Out);
}

void tst_Db::procedureObjectUnsetAndNull()
{
    // A typed null @CARIKOD matches no row, so ap_Totals returns nothing and its debit sum stays
    // 0; @NOT is marked unset, which the host sees apart from a null value.
    ProcParams params{ProcParam::in("@CARIKOD", QVariant(QMetaType::fromType<QString>())),
                      ProcParam::out("@TBORC", QMetaType::fromType<double>()),
                      ProcParam::unsetParam("@NOT"), ProcParam::in("@SAYAC", 0)};
    const db::ResultSet rows = m_connection->callProcedure(QStringLiteral("ap_Totals"), params);
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(params.at(1).value.toDouble(), 0.0);
    const ProcParams &seen = m_host->host.lastArgs;
    QVERIFY(seen.at(0).value.isNull());
    QVERIFY(seen.at(2).unset);
    QVERIFY(!seen.at(0).unset);
}

void tst_Db::transactionsBeginUnlessOpen()
{
    const QString count = QStringLiteral("SELECT count(*) FROM hareket");
    const QString insert = QStringLiteral("INSERT INTO hareket (cari_kod, borc) VALUES ('T', 1)");
    // Starts with no transaction open.
    QVERIFY(!m_connection->inTransaction());

    m_connection->beginTransaction();
    QVERIFY(m_connection->inTransaction());
    m_connection->execute(insert);
    m_connection->rollback();
    QVERIFY(!m_connection->inTransaction());
    // Rolled back, so still the schema's three rows.
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 3);

    m_connection->beginTransaction();
    m_connection->execute(insert);
    m_connection->beginTransaction(); // already open: nothing new begins
    m_connection->execute(insert);
    m_connection->commit();
    QVERIFY(!m_connection->inTransaction());
    // Both inserts of the one transaction are committed: 3 + 2 = 5.
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 5);

    // Another connection sees the committed rows.
    Connection other(embeddedSettings(m_file));
    // A separate connection sees the committed count, so the commit reached the file.
    other.open();
    QCOMPARE(other.query(count).value(0, 0).toInt(), 5);

    m_connection->rollback(); // none open: nothing happens
    QVERIFY(!m_connection->inTransaction());
}

void tst_Db::commitWithoutTransactionIsAnError()
{
    // Commit with nothing open is a general error, not a silent no-op as rollback is.
    const DbError error = errorOf([&] { m_connection->commit(); });
    QCOMPARE(error.kind(), DbError::Kind::General);
    QVERIFY(error.text().contains(QStringLiteral("açık bir veritabanı işlemi yok")));
}

void tst_Db::hostCallInsideTransactionRollsBack()
{
    const QString count = QStringLiteral("SELECT count(*) FROM hareket WHERE cari_kod = 'P'");
    m_connection->beginTransaction();
    // The procedure's insert runs inside the caller's transaction: visible before the rollback,
    // gone after it.
    m_connection->execute(QStringLiteral("EXEC ap_AddMovement 'P', :B"), {{"B", 5}});
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 1);
    m_connection->rollback();
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 0);
}

void tst_Db::refusedTransactionEndLeavesKnownState_data()
{
    QTest::addColumn<bool>("commit");      // end with commit() (else rollback())
    QTest::addColumn<int>("refusedCommits");
    QTest::addColumn<int>("refusedRollbacks");
    QTest::addColumn<bool>("reopened");    // the connection had to be closed and opened again

    // A refused commit is followed by a rollback; only when that rollback is refused too, or a
    // plain rollback is refused, must the connection reopen.
    QTest::newRow("rollback refused") << false << 0 << 1 << true;
    QTest::newRow("commit refused, rolled back") << true << 1 << 0 << false;
    QTest::newRow("commit and its rollback refused") << true << 1 << 1 << true;
}

void tst_Db::refusedTransactionEndLeavesKnownState()
{
    QFETCH(bool, commit);
    QFETCH(int, refusedCommits);
    QFETCH(int, refusedRollbacks);
    QFETCH(bool, reopened);

    const QString count = QStringLiteral("SELECT count(*) FROM hareket");
    // A temporary table lives as long as the link: it tells a reopened connection.
    m_connection->execute(QStringLiteral("CREATE TEMP TABLE iz (x INTEGER)"));
    // The temp table iz, made before the transaction, disappears only if the connection was closed
    // and opened again, and counting it below tells which path was taken.
    m_connection->beginTransaction();
    m_connection->execute(QStringLiteral("INSERT INTO hareket (cari_kod, borc) VALUES ('T', 1)"));
    // From here the given number of commits and rollbacks are refused.
    m_connection->failTransactionEndsForTesting(refusedCommits, refusedRollbacks);
    if (commit) {
        const DbError error = errorOf([&] { m_connection->commit(); });
        QVERIFY2(error.text().startsWith(QStringLiteral("Değişiklikler kaydedilemedi, işlem "
                                                         "geri alındı")),
                 qPrintable(error.text()));
        // The error text says the changes were not saved and were rolled back.
        QCOMPARE(error.kind(), DbError::Kind::General); // it opened again
    } else {
        // Never throws, even when the engine refuses.
        QCOMPARE(m_connection->rollback(), false);
    }

    // Rolled back, or closed and opened again: open, no transaction, the row not saved, and
    // no lock left behind for the next writer.
    QVERIFY(m_connection->isOpen());
    QVERIFY(!m_connection->inTransaction());
    // Either way the inserted row is gone and three rows remain.
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 3);
    QCOMPARE(m_connection
                 ->query(QStringLiteral("SELECT count(*) FROM sqlite_temp_master "
                                        "WHERE name = 'iz'"))
                 .value(0, 0)
                 .toInt(),
             reopened ? 0 : 1);
    // A second writer with a one-second default timeout must be able to commit, which it can't if
    // a lock was left; afterwards the first connection sees its row: 4.
    Connection other(embeddedSettings(m_file));
    other.setDefaultTimeout(1);
    other.open();
    other.beginTransaction();
    other.execute(QStringLiteral("INSERT INTO hareket (cari_kod, borc) VALUES ('U', 2)"));
    other.commit();
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 4);

    // The connection goes on as before.
    m_connection->beginTransaction();
    // A normal transaction works again: 5 rows.
    m_connection->execute(QStringLiteral("INSERT INTO hareket (cari_kod, borc) VALUES ('V', 3)"));
    m_connection->commit();
    QCOMPARE(m_connection->query(count).value(0, 0).toInt(), 5);
}

void tst_Db::timeout_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("viaDefault");

    // A recursive query with no end, stopped only by the timeout.
    const QString endless =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                       "FROM c) SELECT count(*) FROM c");
    QTest::newRow("statement, own timeout") << endless << false;
    QTest::newRow("statement, default timeout") << endless << true;
    QTest::newRow("procedure of the host") << QStringLiteral("EXEC ap_Slow") << false;
}

void tst_Db::timeout()
{
    QFETCH(QString, sql);
    QFETCH(bool, viaDefault);

    // In this case the call passes 0 and the connection's default of 1 second must apply instead.
    if (viaDefault)
        m_connection->setDefaultTimeout(1);
    const DbError error = errorOf([&] { m_connection->query(sql, {}, viaDefault ? 0 : 1); });
    QCOMPARE(error.kind(), DbError::Kind::Timeout);
    // The message gives the timeout in seconds and must not read as a lost connection.
    QVERIFY2(error.text().contains(QLatin1String("1 saniyede")), qPrintable(error.text()));
    QVERIFY(!db::isLostConnectionText(error.text()));
    // The connection stays usable, and a quick command is not interrupted afterwards.
    QVERIFY(m_connection->isOpen());
    // After the interrupt the connection still answers, and a later quick query is not cut off.
    QCOMPARE(
        m_connection->query(QStringLiteral("SELECT count(*) FROM hareket")).value(0, 0).toInt(), 3);
}

void tst_Db::closedConnection()
{
    // Never opened: every call fails as a lost connection, with a fixed text.
    Connection connection(embeddedSettings(m_file));
    const DbError before = errorOf([&] { connection.query(QStringLiteral("SELECT 1")); });
    QCOMPARE(before.kind(), DbError::Kind::LostConnection);
    QCOMPARE(before.text(), QStringLiteral("Veritabanı bağlantısı kapalı."));
    QVERIFY(db::isLostConnectionText(before.text()));

    // After open and close, execute and callProcedure fail the same way and no transaction is
    // reported.
    connection.open();
    connection.close();
    QVERIFY(!connection.isOpen());
    QCOMPARE(errorOf([&] { connection.execute(QStringLiteral("DELETE FROM hareket")); }).kind(),
             DbError::Kind::LostConnection);
    ProcParams params;
    QCOMPARE(errorOf([&] { connection.callProcedure(QStringLiteral("ap_Echo"), params); }).kind(),
             DbError::Kind::LostConnection);
    QVERIFY(!connection.inTransaction());
}

void tst_Db::reopenAndTwoConnections()
{
    const int preparedBefore = m_host->host.prepared;
    // Each open goes through the host once, so reopening while open and opening after close add 2.
    m_connection->open(); // open while open: closes and opens again
    m_connection->close();
    m_connection->open();
    QCOMPARE(m_host->host.prepared, preparedBefore + 2);

    // Two connections with the same name both stay open, and the second's insert shows on the
    // first: 3 + 1 = 4.
    Connection second(embeddedSettings(m_file), QStringLiteral("dbSirket"));
    second.open();
    second.execute(QStringLiteral("INSERT INTO hareket (cari_kod, borc) VALUES ('S', 2)"));
    QCOMPARE(
        m_connection->query(QStringLiteral("SELECT count(*) FROM hareket")).value(0, 0).toInt(), 4);
    QVERIFY(m_connection->isOpen());
    QVERIFY(second.isOpen());
}

void tst_Db::moreThanOneStatementIsRefused()
{
    const DbError error = errorOf(
        [&] { m_connection->execute(QStringLiteral("DELETE FROM hareket; DELETE FROM veri")); });
    // Text with two statements is refused as Unsupported before either runs, so hareket keeps its
    // three rows.
    QCOMPARE(error.kind(), DbError::Kind::Unsupported);
    QCOMPARE(
        m_connection->query(QStringLiteral("SELECT count(*) FROM hareket")).value(0, 0).toInt(), 3);
}

void tst_Db::likePatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("contains"); // value LIKE likeContainsPattern(text) ESCAPE '\'
    QTest::addColumn<bool>("startsWith"); // value LIKE the bracketed prefix, as the server reads it

    // "30" occurs inside "0301" but not at its start; _, % and [ in the text match only
    // themselves, and a backslash matches itself even though it is the escape character.
    QTest::newRow("plain") << "03" << "0301" << true << true;
    QTest::newRow("inside") << "30" << "0301" << true << false;
    QTest::newRow("underscore is no wildcard") << "0_3" << "0.301" << false << false;
    QTest::newRow("underscore matches itself") << "0_3" << "0_301" << true << true;
    QTest::newRow("percent matches itself") << "5%" << "5%X" << true << true;
    QTest::newRow("percent is no wildcard") << "5%" << "5AX" << false << false;
    QTest::newRow("bracket matches itself") << "[A]" << "[A]1" << true << true;
    QTest::newRow("bracket is no class") << "[A]" << "A1" << false << false;
    QTest::newRow("backslash matches itself") << "a\\b" << "a\\bc" << true << true;
}

void tst_Db::likePatterns()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, contains);
    QFETCH(bool, startsWith);
    // Binds the value and the pattern and reports whether the LIKE matched.
    const auto like = [&](const QString &sql, const QString &pattern) {
        return m_connection->query(sql, {{"V", value}, {"P", pattern}}).value(0, 0).toInt() == 1;
    };
    // The contains pattern is used with backslash as escape; the bracketed prefix pattern goes
    // through tsql_like_pattern before LIKE.
    QCOMPARE(like(QStringLiteral("SELECT CASE WHEN :V LIKE :P ESCAPE '\\' THEN 1 ELSE 0 END"),
                  db::likeContainsPattern(text)),
             contains);
    // The stand-in's procedures read the server's bracketed pattern through tsql_like_pattern.
    QCOMPARE(like(QStringLiteral("SELECT CASE WHEN :V LIKE tsql_like_pattern(:P) ESCAPE '\\' "
                                 "THEN 1 ELSE 0 END"),
                  db::likeStartsWithBracketed(text)),
             startsWith);
}

QTEST_GUILESS_MAIN(tst_Db)
#include "tst_db.moc"
