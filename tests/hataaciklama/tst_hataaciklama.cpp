// The transfer-error window of the order approval list on an embedded order database.

#include "../errorcapture/whenmodalopens.h"

#include "app/application.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/schema.h"
#include "server/src/standin.h"
#include "support/hataaciklama.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The error text stored on order 1001, which the window's memo is expected to show unchanged.
const QString transferError = QStringLiteral("Netsis Hata : Stok kartı bulunamadı (ÖRN-01)");

} // namespace

class TestHataAciklama : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void onlyFailedTransfers_data();
    void onlyFailedTransfers();
    void failedUpdateKeepsWindow();
    void orderChangedMeanwhileIsNotRevived_data();
    void orderChangedMeanwhileIsNotRevived();

private:
    // Runs SQL on the order database file beside the data layer (set-up only).
    void setUp(const QString &sql);
    QString state(int siparisNo);
    db::ResultSet approvalRows();

    // Made anew in init and freed in cleanup. The connection is reset before the temporary
    // directory that holds its database files.
    std::unique_ptr<QTemporaryDir> m_dir;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
};

void TestHataAciklama::initTestCase()
{
    server::install();
}

void TestHataAciklama::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The four orders are read in SIPARIS_NO order, so row 0 is 1001 and row 1 is 1002, both
    // failed ('X') with error texts. Row 2 is 1003, already transferred ('E'), and row 3 is 1004,
    // waiting ('H').
    m_settings = server::createDatabases(m_dir->path());
    // The order table may not be part of the schema yet: the columns this window needs.
    setUp(QStringLiteral("CREATE TABLE IF NOT EXISTS TB_SIPARIS (SIPARIS_NO INTEGER PRIMARY KEY, "
                         "CARI_KODU TEXT, ONAYLANMIS TEXT DEFAULT 'H', HATAACK TEXT)"));
    setUp(QStringLiteral("DELETE FROM TB_SIPARIS"));
    setUp(QStringLiteral("INSERT INTO TB_SIPARIS (SIPARIS_NO, CARI_KODU, ONAYLANMIS, HATAACK) "
                         "VALUES (1001, 'C1', 'X', '%1'), (1002, 'C2', 'X', 'başka hata'), "
                         "(1003, 'C1', 'E', NULL), (1004, 'C3', 'H', NULL)")
              .arg(transferError));
    m_connection = std::make_unique<db::Connection>(m_settings);
    m_connection->open();
}

void TestHataAciklama::cleanup()
{
    // The hook is cleared so a lambda holding one test's locals is not called after that test
    // ends.
    Application::setErrorHook({});
    m_connection.reset();
    m_dir.reset();
}

void TestHataAciklama::setUp(const QString &sql)
{
    // The inner block destroys the database handle and query before removeDatabase, so Qt does not
    // drop a connection that is still in use. The connection is separate from m_connection.
    const QString name = QStringLiteral("setup");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(m_settings.orderDatabaseFile);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

QString TestHataAciklama::state(int siparisNo)
{
    return m_connection
        ->query(QStringLiteral("SELECT ONAYLANMIS FROM TB_SIPARIS WHERE SIPARIS_NO=:N"),
                {{QStringLiteral("N"), siparisNo}})
        .value(0, QStringLiteral("ONAYLANMIS"))
        .toString();
}

db::ResultSet TestHataAciklama::approvalRows()
{
    return m_connection->query(
        QStringLiteral("SELECT SIPARIS_NO, CARI_KODU, ONAYLANMIS, HATAACK FROM TB_SIPARIS "
                       "ORDER BY SIPARIS_NO"));
}

// Retrying by button or Enter sets order 1001 back to 'H', waiting; İptal or Esc leaves it 'X'.
void TestHataAciklama::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("state");
    QTest::newRow("Tekrar Dene") << QStringLiteral("btnTekrarDene") << QStringLiteral("H");
    QTest::newRow("Enter") << QStringLiteral("enter") << QStringLiteral("H");
    QTest::newRow("İptal") << QStringLiteral("btnIptal") << QStringLiteral("X");
    QTest::newRow("Esc") << QStringLiteral("escape") << QStringLiteral("X");
}

void TestHataAciklama::answers()
{
    QFETCH(QString, answer);
    QFETCH(QString, state);
    QString title;
    QString memo;
    bool readOnly = false;
    bool isTool = false;
    // The callback runs once the window opens as modal. It reads what the window shows and then
    // answers it, and HataGoster returns only after the window closes.
    whenModalOpens([&](QWidget *window) {
        title = window->windowTitle();
        isTool = window->windowType() == Qt::Tool;
        auto *memHATAACK = window->findChild<QPlainTextEdit *>(QStringLiteral("memHATAACK"));
        memo = memHATAACK->toPlainText();
        readOnly = memHATAACK->isReadOnly();
        if (answer == QLatin1String("enter"))
            QTest::keyClick(window, Qt::Key_Return);
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(window->findChild<QPushButton *>(answer), Qt::LeftButton);
    });
    QVERIFY(TfrmHataAciklama::HataGoster(approvalRows(), 0, *m_connection));

    QCOMPARE(title, QStringLiteral("Hata Açıklama Ekranı"));
    QVERIFY(isTool);
    QCOMPARE(memo, transferError);
    QVERIFY(readOnly);
    QCOMPARE(this->state(1001), state);
    // Only the chosen row's order changes; order 1002, also failed, stays 'X'.
    QCOMPARE(this->state(1002), QStringLiteral("X")); // only the current row's order
    QVERIFY(!QApplication::activeModalWidget());
}

// None of these rows is a failed transfer. Row 2 is approved, row 3 is waiting, -1 and 4 lie
// outside the four rows, and a NULL or lower-case 'x' state is not taken as 'X'.
void TestHataAciklama::onlyFailedTransfers_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row");
    QTest::newRow("approved") << QString() << 2;
    QTest::newRow("waiting") << QString() << 3;
    QTest::newRow("no current row") << QString() << -1;
    QTest::newRow("past the last row") << QString() << 4;
    QTest::newRow("empty list") << QStringLiteral("DELETE FROM TB_SIPARIS") << 0;
    QTest::newRow("state missing")
        << QStringLiteral("UPDATE TB_SIPARIS SET ONAYLANMIS = NULL WHERE SIPARIS_NO = 1001") << 0;
    QTest::newRow("lower-case x")
        << QStringLiteral("UPDATE TB_SIPARIS SET ONAYLANMIS = 'x' WHERE SIPARIS_NO = 1001") << 0;
}

void TestHataAciklama::onlyFailedTransfers()
{
    QFETCH(QString, change);
    QFETCH(int, row);
    if (!change.isEmpty())
        setUp(change);
    const db::ResultSet rows = approvalRows();
    QVERIFY(!TfrmHataAciklama::canShow(rows, row));
    // Does nothing: no window opens (it would block here) and no order changes.
    QVERIFY(!TfrmHataAciklama::HataGoster(rows, row, *m_connection));
    // The orders are read again and compared to the first read, so nothing was written.
    QCOMPARE(approvalRows().rows(), rows.rows());
}

void TestHataAciklama::failedUpdateKeepsWindow()
{
    // A failing statement goes to the application's error hook; the window stays open.
    QStringList errors;
    Application::setErrorHook([&](std::exception_ptr error, const QString &) {
        try {
            std::rethrow_exception(error);
        } catch (const db::DbError &e) {
            errors << e.text();
        }
    });
    const db::ResultSet rows = approvalRows();
    // The table is dropped after the rows are read, so the window opens on a failed order but the
    // retry's statement fails.
    setUp(QStringLiteral("DROP TABLE TB_SIPARIS"));
    bool stayedOpen = false;
    whenModalOpens([&](QWidget *window) {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnTekrarDene")),
                          Qt::LeftButton);
        // Read right after Tekrar Dene: the failed statement leaves the window open, and İptal
        // then closes it.
        stayedOpen = window->isVisible();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnIptal")),
                          Qt::LeftButton);
    });
    QVERIFY(TfrmHataAciklama::HataGoster(rows, 1, *m_connection));
    QVERIFY(stayedOpen);
    // HataGoster still returns true; the one failure reaches the hook as a db::DbError.
    QCOMPARE(errors.size(), 1);
}

void TestHataAciklama::orderChangedMeanwhileIsNotRevived_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("state"); // afterwards; empty: the order is gone
    QTest::newRow("transferred") << "UPDATE TB_SIPARIS SET ONAYLANMIS = 'E' WHERE SIPARIS_NO = 1001"
                                 << "E";
    QTest::newRow("deleted") << "UPDATE TB_SIPARIS SET ONAYLANMIS = 'S' WHERE SIPARIS_NO = 1001"
                             << "S";
    QTest::newRow("removed") << "DELETE FROM TB_SIPARIS WHERE SIPARIS_NO = 1001" << "";
}

void TestHataAciklama::orderChangedMeanwhileIsNotRevived()
{
    QFETCH(QString, change);
    QFETCH(QString, state);
    // The list was read while the order stood failed; someone else changed it since.
    const db::ResultSet rows = approvalRows();
    setUp(change);
    RecordingPresenter presenter;
    whenModalOpens([](QWidget *window) {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnTekrarDene")),
                          Qt::LeftButton);
    });
    // Tekrar Dene on the stale row does not put the order back to 'H'. It keeps the state set in
    // the meantime, or stays gone, and one degismisMesaji message is sent.
    QVERIFY(TfrmHataAciklama::HataGoster(rows, 0, *m_connection));
    if (state.isEmpty())
        QCOMPARE(approvalRows().rowCount(), rows.rowCount() - 1);
    else
        QCOMPARE(this->state(1001), state);
    QCOMPARE(presenter.messages(),
             QList<RecordingPresenter::Message>({{TfrmHataAciklama::degismisMesaji, 1}}));
    QVERIFY(!QApplication::activeModalWidget());
}

int main(int argc, char *argv[])
{
    // The slots run under the project's Application, the class whose error hook
    // failedUpdateKeepsWindow sets.
    Application app(argc, argv);
    TestHataAciklama test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hataaciklama.moc"
