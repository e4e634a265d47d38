// The data layer on the real embedded stand-in (server/): the client's statement texts and
// procedure calls reach the stand-in's schema and procedure runner.

#include "server/src/schema.h"
#include "server/src/standin.h"
#include "testdatabase.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using db::Connection;
using db::DbError;
using db::ProcParam;
using db::ProcParams;

namespace {

// Statement text sent for ap_CariYetkiGetir. Its :CARIKOD and :TERMINALNO placeholders are bound
// by name from the Params passed to query(). Several tests reuse it, so they all reach the same
// procedure.
const QString rightsCall = QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO");

} // namespace

// Each test gets fresh databases in its own temporary directory: init builds them and opens one
// connection, and cleanup tears both down, so rows inserted or files removed by one test never
// reach the next.
class tst_DbStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settingsAndErpTablesAreVisible();
    void execTextWithParameters();
    void procedureObjectWithOutputs();
    void unknownProcedureAndWrongArgument();
    void procedureInsideClientTransaction();
    void databaseFileGoneWhileOpen();

private:
    // Held by pointer so each init can replace it; QTemporaryDir removes the directory and its
    // files when destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept after init because databaseFileGoneWhileOpen needs the ERP file path it holds.
    db::ConnectionSettings m_settings;
    std::unique_ptr<Connection> m_connection;
};

void tst_DbStandIn::initTestCase()
{
    // Called once for the whole run, before the first init creates databases or opens a
    // connection.
    server::install();
}

void tst_DbStandIn::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The returned settings carry the paths of the files just created; the connection below is
    // opened on them.
    m_settings = server::createDatabases(m_dir->path());
    m_connection = std::make_unique<Connection>(m_settings, QStringLiteral("dbSirket"));
    m_connection->open();
}

void tst_DbStandIn::cleanup()
{
    // The connection goes first so its database files are closed before the directory holding them
    // is removed.
    m_connection.reset();
    m_dir.reset();
}

void tst_DbStandIn::settingsAndErpTablesAreVisible()
{
    const db::ResultSet settings = m_connection->query(QStringLiteral("select * from tb_ayarlar"));
    // The settings table is expected to hold exactly one row.
    QCOMPARE(settings.rowCount(), 1);
    QVERIFY(settings.hasColumn(QStringLiteral("versiyon")));
    // An ERP table through the order database, with the hint the client writes.
    const db::ResultSet lines = m_connection->query(
        QStringLiteral("SELECT count(*) FROM TBLSIPATRA WITH (NOLOCK) WHERE STOK_KODU = :KOD"),
        {{"KOD", "A1"}});
    QCOMPARE(lines.value(0, 0).toInt(), 0);
}

void tst_DbStandIn::execTextWithParameters()
{
    m_connection->execute(QStringLiteral("INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO, "
                                         "SIPARIS_GECME) VALUES ('C1', 2, 0)"));
    // Bound as "c1" against the 'C1' row and still found, so the procedure's customer match is
    // expected to ignore case.
    const db::ResultSet rows =
        m_connection->query(rightsCall, {{"CARIKOD", "c1"}, {"TERMINALNO", 2}});
    QCOMPARE(rows.rowCount(), 1);
    // Column lookup takes "siparis_gecme" for SIPARIS_GECME; ARAMA_YAPSIN was not in the insert,
    // yet comes back as 1.
    QCOMPARE(rows.value(0, "siparis_gecme").toInt(), 0);
    QCOMPARE(rows.value(0, "ARAMA_YAPSIN").toInt(), 1);
    // Same customer on terminal 3 finds nothing: a row needs both the customer and the terminal to
    // match.
    QVERIFY(m_connection->query(rightsCall, {{"CARIKOD", "C1"}, {"TERMINALNO", 3}}).isEmpty());
}

void tst_DbStandIn::procedureObjectWithOutputs()
{
    // Order matters: entries 0 to 4 are inputs, with @PLASIYERKODU left unset, and entries 5 to 8
    // are the double outputs the loop below reads by index.
    ProcParams params{ProcParam::in("@CARIKOD", "C1"),
                      ProcParam::in("@PLASIYERMI", "H"),
                      ProcParam::unsetParam("@PLASIYERKODU"),
                      ProcParam::in("@TERMINALNO", 1),
                      ProcParam::in("@TUMU", true),
                      ProcParam::out("@BRUTTUTAR", QMetaType::fromType<double>()),
                      ProcParam::out("@SATIRISK", QMetaType::fromType<double>()),
                      ProcParam::out("@TOPLAMISK", QMetaType::fromType<double>()),
                      ProcParam::out("@KDV", QMetaType::fromType<double>())};
    // The outputs are read back from params after the call, so callProcedure writes them into that
    // list.
    const db::ResultSet rows = m_connection->callProcedure(QStringLiteral("ap_Sepet"), params);
    QVERIFY(rows.isEmpty());
    // Even with no rows the result carries the procedure's column names.
    QVERIFY(rows.hasColumn(QStringLiteral("stok_kodu")));
    for (int i = 5; i < 9; ++i) {
        // Each output must come back set and equal to 0.0 for these inputs; the parameter name in
        // the message tells which one failed.
        QVERIFY2(!params.at(i).value.isNull(), qPrintable(params.at(i).name));
        QCOMPARE(params.at(i).value.toDouble(), 0.0);
    }
}

void tst_DbStandIn::unknownProcedureAndWrongArgument()
{
    const DbError unknown =
        errorOf([&] { m_connection->query(QStringLiteral("EXEC ap_YokBoyle")); });
    QCOMPARE(unknown.kind(), DbError::Kind::Unsupported);
    QVERIFY2(unknown.text().contains(QLatin1String("ap_YokBoyle")), qPrintable(unknown.text()));

    const DbError wrong = errorOf([&] {
        m_connection->query(rightsCall, {{"CARIKOD", "C1"}, {"TERMINALNO", "iki"}});
    });
    // "iki" is text where the terminal number goes. That is a General error naming the procedure,
    // and its text must not read as a lost connection, so it is not taken for a dropped link.
    QCOMPARE(wrong.kind(), DbError::Kind::General);
    QVERIFY2(wrong.text().contains(QLatin1String("ap_CariYetkiGetir")), qPrintable(wrong.text()));
    QVERIFY(!db::isLostConnectionText(wrong.text()));
    // The connection goes on.
    QVERIFY(m_connection->query(rightsCall, {{"CARIKOD", "C1"}, {"TERMINALNO", 1}}).isEmpty());
}

void tst_DbStandIn::procedureInsideClientTransaction()
{
    m_connection->beginTransaction();
    m_connection->execute(QStringLiteral("INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO) "
                                         "VALUES ('C9', 1)"));
    // The procedure sees the row inserted earlier in the same uncommitted transaction.
    QCOMPARE(m_connection->query(rightsCall, {{"CARIKOD", "C9"}, {"TERMINALNO", 1}}).rowCount(), 1);
    QVERIFY(m_connection->inTransaction()); // the procedure kept the client's transaction
    m_connection->rollback();
    // After rollback the row is gone, so the procedure ran inside the client's transaction without
    // committing it.
    QVERIFY(m_connection->query(rightsCall, {{"CARIKOD", "C9"}, {"TERMINALNO", 1}}).isEmpty());
}

void tst_DbStandIn::databaseFileGoneWhileOpen()
{
    // The ERP file is deleted under the open connection.
    QVERIFY(QFile::remove(m_settings.erpDatabaseFile));
    const DbError error = errorOf([&] {
        m_connection->query(rightsCall, {{"CARIKOD", "C1"}, {"TERMINALNO", 1}});
    });
    // The next call fails as LostConnection, with a text that isLostConnectionText recognises.
    QCOMPARE(error.kind(), DbError::Kind::LostConnection);
    QVERIFY(db::isLostConnectionText(error.text()));
    // Reopening says what is missing.
    const DbError reopen = errorOf([&] { m_connection->open(); });
    // Reopening fails the same way, and its text names the missing file.
    QCOMPARE(reopen.kind(), DbError::Kind::LostConnection);
    QVERIFY2(reopen.text().contains(QFileInfo(m_settings.erpDatabaseFile).fileName()),
             qPrintable(reopen.text()));
}

// Runs the tests with a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(tst_DbStandIn)
#include "tst_dbstandin.moc"
