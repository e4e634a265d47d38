// The watch list on a demo database: the add window, the arrivals check with its timer, the
// arrivals window's ticks and basket transfer, and the two watch-list pages.

#include "catalogue/aramasayfasi.h"
#include "ordering/takiplistesi.h"
#include "ordering/takiplistesibagla.h"
#include "ordering/takiplistesiekle.h"
#include "ordering/takiplistesisayfasi.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The dealer account each test's session is opened as in init; watch-list and basket rows written
// for "this account" carry this code.
const QString cari = QStringLiteral("120.34.001");
// Expected when the same account already watches the product; the duplicate test expects it with
// kind 1.
const QString eklenmis = QString::fromUtf8("Daha önce Takip listesine eklemişsiniz.");
// Expected with kind 1 when the basket transfer is pressed with no row ticked.
const QString onaylayin =
    QString::fromUtf8("Sepete ekleme istediğiniz satırları Onaylamalısınız...");
// Expected with kind 0 after ticked arrivals have gone to the basket.
const QString eklendi = QString::fromUtf8("Takip listesindeki ürünler sepete eklendi...");

// Acts on the arrivals window once it is open; if none opens, nothing is done.
void gelenlerAcilinca(std::function<void(TfrmTakipListesi *)> action, bool *acildi,
                      int triesLeft = 200)
{
    // Must be armed before the call that opens the window, because that call blocks in the modal
    // loop; the single shot fires inside that loop. It checks every 5 ms and re-arms itself, so
    // 200 tries give at least about a second. The caller's flag is written through the pointer, so
    // it must outlive the polling.
    QTimer::singleShot(5, qApp, [action, acildi, triesLeft] {
        // Only a modal window of the arrivals type counts; any other modal widget is passed over
        // and polled again.
        if (auto *w = qobject_cast<TfrmTakipListesi *>(QApplication::activeModalWidget())) {
            *acildi = true;
            action(w);
        } else if (triesLeft > 0) {
            gelenlerAcilinca(action, acildi, triesLeft - 1);
        }
    });
}

// Ticks a row's approval box through the model's check-state role, the way a click on the cell
// would.
void isaretle(TfrmTakipListesi *w, int row)
{
    GridModel *model = w->grid()->gridModel();
    // The approval column is looked up by its column name, so the test does not depend on column
    // order.
    const int column = model->columnIndex(QStringLiteral("grdTakipGelenViewOnay"));
    // A failed QVERIFY here returns only from this helper; the calling test goes on.
    QVERIFY(model->setData(model->index(row, column), Qt::Checked, Qt::CheckStateRole));
}

} // namespace

// Each test runs between init and cleanup on one demo session, which initTestCase creates once for
// the whole class.
class tst_TakipListesi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addWindow();
    void duplicateRefusedOtherAccountAllowed();
    void arrivalsAreInStockOrCritical();
    void twoOfThreeMovedThirdComesAgain();
    void nothingTickedStaysOpen();
    void tickWrittenWhenMovingOn();
    void eachArrivalInOneTransaction();
    void timerRunsAgainAfterFailingCheck();
    void watchListPage();
    void representativeOverview();
    void productGridEntry();

private:
    // Writes one product's stock row in the first warehouse: balance, critical level and quantity
    // in transit.
    void durum(const QString &stok, double bakiye, double kritik, double yoldaki);
    // Puts a watch-list row straight into the table, without the add window.
    void izle(const QString &hesap, const QString &stok, double miktar);
    // Returns the first column of the first row as an int; used both for counts and for single
    // values.
    int say(const QString &sql, const db::Params &params = {});
    // A statement the program's data layer does not send (a trigger), straight on the file.
    void sqlCalistir(const QString &sql);
    // The main window's watch-list timer, looked up by its object name.
    QTimer *zamanlayici() { return m_oturum->window().timer(QStringLiteral("tmrTakipListesi")); }

    std::unique_ptr<DemoOturumu> m_oturum;
    QStringList m_urunler; // five demo products
    // Holds 1 only until initTestCase reads the real code from tb_depo.
    int m_depo = 1;        // the warehouse of the first status column
};

void tst_TakipListesi::initTestCase()
{
    // One demo session serves every test; init and cleanup open and close it around each test.
    m_oturum = std::make_unique<DemoOturumu>(40);
    // The first five product codes in code order; the QCOMPARE below requires the demo data to
    // hold at least five.
    const db::ResultSet urunler = m_oturum->db().query(
        QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit ORDER BY STOK_KODU LIMIT 5"));
    for (int row = 0; row < urunler.rowCount(); ++row)
        m_urunler << urunler.value(row, 0).toString();
    QCOMPARE(m_urunler.size(), 5);
    // The warehouse with SIRA = 1; durum writes its stock rows there so the status shown for each
    // product comes from these values.
    m_depo = m_oturum->db()
                 .query(QStringLiteral("SELECT DEPO_KODU FROM tb_depo WHERE SIRA = 1"))
                 .value(0, 0)
                 .toInt();
}

void tst_TakipListesi::init()
{
    db::Connection &db = m_oturum->db();
    // Both tables are emptied so each test starts with no watch rows and no basket lines.
    db.execute(QStringLiteral("DELETE FROM tb_stoktakiplistesi"));
    db.execute(QStringLiteral("DELETE FROM tb_sepet"));
    // In stock, in stock, critical, in supply, none.
    durum(m_urunler[0], 50, 5, 0);
    durum(m_urunler[1], 20, 5, 0);
    // A balance of 3 against a critical level of 5 gives the critical state ("2KRT" in the
    // arrivals test).
    durum(m_urunler[2], 3, 5, 0);
    // No balance but 10 in transit gives the in-supply state ("3YOL" on the watch-list page).
    durum(m_urunler[3], 0, 5, 10);
    durum(m_urunler[4], 0, 5, 0);
    QString error;
    // The error text is printed if the session cannot be opened.
    QVERIFY2(m_oturum->bayiOlarakAc(cari, 1, &error), qPrintable(error));
    // Runs after bayiOlarakAc, on the window of the session just opened.
    TakipListesiBagla(m_oturum->window());
}

void tst_TakipListesi::cleanup()
{
    // The trigger exists only after eachArrivalInOneTransaction; IF EXISTS makes this a no-op
    // after every other test, and dropping it here keeps it from refusing basket inserts in later
    // tests.
    sqlCalistir(QStringLiteral("DROP TRIGGER IF EXISTS tr_test_sepet"));
    // Closes the session that init opened; the next init opens a new one.
    m_oturum->kapat();
}

void tst_TakipListesi::durum(const QString &stok, double bakiye, double kritik, double yoldaki)
{
    // INSERT OR REPLACE lets init rewrite the same products' rows before every test; MALKABUL is
    // always written as 0.
    m_oturum->db().execute(
        QStringLiteral("INSERT OR REPLACE INTO tb_stokdepo (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK, "
                       "YOLDAKI, MALKABUL) VALUES (:S, :D, :B, :K, :Y, 0)"),
        {{QStringLiteral("S"), stok},
         {QStringLiteral("D"), m_depo},
         {QStringLiteral("B"), bakiye},
         {QStringLiteral("K"), kritik},
         {QStringLiteral("Y"), yoldaki}});
}

void tst_TakipListesi::izle(const QString &hesap, const QString &stok, double miktar)
{
    // Columns not listed, such as onay and KAYIT_ZAMANI, take the table's defaults.
    m_oturum->db().execute(QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, "
                                          "MIKTAR) VALUES (:C, :S, :M)"),
                           {{QStringLiteral("C"), hesap},
                            {QStringLiteral("S"), stok},
                            {QStringLiteral("M"), miktar}});
}

int tst_TakipListesi::say(const QString &sql, const db::Params &params)
{
    return m_oturum->db().query(sql, params).value(0, 0).toInt();
}

void tst_TakipListesi::sqlCalistir(const QString &sql)
{
    {
        // A separate named connection to the session's siparis.db, so the statement does not go
        // through the program's data layer.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("tst_takip_raw"));
        raw.setDatabaseName(m_oturum->klasor() + QStringLiteral("/siparis.db"));
        QVERIFY(raw.open());
        QSqlQuery query(raw);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        // The inner block ends the QSqlDatabase and QSqlQuery objects before removeDatabase, which
        // Qt requires for the connection to be removed without a warning.
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_takip_raw"));
}

void tst_TakipListesi::addWindow()
{
    RecordingPresenter presenter;
    // Opened for the product with no stock, which has no watch row yet.
    TfrmTakipListesiEkle dialog(m_oturum->dataModule().dbSirket(),
                                *m_oturum->session().ProgramUser, m_urunler[4],
                                QStringLiteral("Ürün"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Waits for activation so the focus checks below are meaningful.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSpinBox *miktar = dialog.edtMiktar();
    // The quantity starts at 0.
    QCOMPARE(miktar->value(), 0);
    QTRY_VERIFY(miktar->hasFocus());
    // 0: the focus goes back and the window stays.
    dialog.findChild<QPushButton *>(QStringLiteral("btnTakibeEkle"))->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(miktar->hasFocus());
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 0);
    // Typing 7 and pressing Return alone accepts the dialog; no button is clicked.
    QTest::keyClicks(miktar, QStringLiteral("7"));
    QTest::keyClick(miktar, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const db::ResultSet row = m_oturum->db().query(
        QStringLiteral("SELECT CARI_KODU, STOK_KODU, MIKTAR, onay, KAYIT_ZAMANI FROM "
                       "tb_stoktakiplistesi"));
    QCOMPARE(row.rowCount(), 1);
    // The row is saved under the session's account with quantity 7, not yet approved (onay 0),
    // with a valid time stamp.
    QCOMPARE(row.value(0, 0).toString(), cari);
    QCOMPARE(row.value(0, 2).toDouble(), 7.0);
    QCOMPARE(row.value(0, 3).toInt(), 0);
    QVERIFY(row.value(0, 4).toDateTime().isValid());
    // A successful add shows no message.
    QVERIFY(presenter.messages().isEmpty());
}

void tst_TakipListesi::duplicateRefusedOtherAccountAllowed()
{
    RecordingPresenter presenter;
    // The account already watches this product with quantity 2.
    izle(cari, m_urunler[4], 2);
    TfrmTakipListesiEkle again(m_oturum->dataModule().dbSirket(), *m_oturum->session().ProgramUser,
                               m_urunler[4], QString());
    again.show();
    again.edtMiktar()->setValue(3);
    // Adding again returns false, shows the duplicate message with kind 1 and hides the dialog.
    QVERIFY(!again.btnTakibeEkleClick());
    QCOMPARE(presenter.last(), (RecordingPresenter::Message{eklenmis, 1}));
    QVERIFY(!again.isVisible());
    // The stored quantity stays 2; the 3 typed in the second dialog is not written.
    QCOMPARE(say(QStringLiteral("SELECT MIKTAR FROM tb_stoktakiplistesi")), 2);

    // A copy of the program user with another account code; the same product is accepted for it,
    // giving two rows.
    TProgramUser baska = *m_oturum->session().ProgramUser;
    baska.CariKodu = QStringLiteral("120.06.001");
    TfrmTakipListesiEkle other(m_oturum->dataModule().dbSirket(), baska, m_urunler[4], QString());
    other.edtMiktar()->setValue(3);
    QVERIFY(other.btnTakibeEkleClick());
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE STOK_KODU=:S"),
                 {{QStringLiteral("S"), m_urunler[4]}}),
             2);
}

void tst_TakipListesi::arrivalsAreInStockOrCritical()
{
    // Only the critical product is expected back: the in-supply and no-stock products are left
    // out, and the in-stock product belongs to another account.
    izle(cari, m_urunler[2], 1); // 2KRT
    izle(cari, m_urunler[3], 1); // 3YOL
    izle(cari, m_urunler[4], 1); // 5YOK
    izle(QStringLiteral("120.06.001"), m_urunler[0], 1);
    const db::ResultSet gelen = takipListesiGelenler(m_oturum->db(), cari);
    QCOMPARE(gelen.rowCount(), 1);
    QCOMPARE(gelen.value(0, QStringLiteral("stok_kodu")).toString(), m_urunler[2]);
    QCOMPARE(gelen.value(0, QStringLiteral("stok_durum")).toString(), QStringLiteral("2KRT"));
}

void tst_TakipListesi::twoOfThreeMovedThirdComesAgain()
{
    // The basket rules do not apply: a minimum of 5 and a line already in the basket.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = 5, BR2_PAYDA = 10 "
                                          "WHERE STOK_KODU = :S"),
                           {{QStringLiteral("S"), m_urunler[0]}});
    // An existing basket line for product 0 and divisors of 5 and 10 on it; the transfer must
    // still add a separate line with quantity 3.
    m_oturum->db().execute(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) "
                                          "VALUES (:C, :S, 1)"),
                           {{QStringLiteral("C"), cari}, {QStringLiteral("S"), m_urunler[0]}});
    // Products 0, 1 and 2 are in stock or critical and so arrive; product 3 is in supply and does
    // not, which gives three rows in the window.
    izle(cari, m_urunler[0], 3);
    izle(cari, m_urunler[1], 4);
    izle(cari, m_urunler[2], 6);
    izle(cari, m_urunler[3], 1);
    RecordingPresenter presenter;
    // Started so the test can see the check stop it while the window is open and start it again
    // afterwards.
    QTimer *timer = zamanlayici();
    timer->start();
    bool acildi = false;
    bool durmustu = false;
    // Armed before the click, because the click blocks while the arrivals window is modal.
    gelenlerAcilinca(
        [&durmustu, timer](TfrmTakipListesi *w) {
            // Records whether the timer was stopped while the window was open.
            durmustu = !timer->isActive();
            QCOMPARE(w->windowTitle(), QStringLiteral("Takip Listesi Gelenler"));
            QCOMPARE(w->grid()->gridModel()->rowCount(), 3);
            // Rows 0 and 1 are ticked and moved; row 2 is left unticked.
            isaretle(w, 0);
            isaretle(w, 1);
            w->findChild<QPushButton *>(QStringLiteral("btnSepeteEkle"))->click();
        },
        &acildi);
    m_oturum->window().findChild<QAbstractButton *>(QStringLiteral("btnTakipListesiDenetle"))
        ->click();
    QVERIFY(acildi);
    QVERIFY(durmustu);
    // After the window closes the timer runs again.
    QVERIFY(timer->isActive());
    QCOMPARE(presenter.last(), (RecordingPresenter::Message{eklendi, 0}));
    const db::ResultSet sepet = m_oturum->db().query(
        QStringLiteral("SELECT stok_kodu, miktar, plasiyermi, terminal_no, kayit_id, cep_isk "
                       "FROM tb_sepet ORDER BY inckeyno"));
    // Three lines by inckeyno: the one inserted above, then products 0 and 1 with their watch
    // quantities 3 and 4, marked "H" in plasiyermi, terminal 1, and the account code in kayit_id.
    QCOMPARE(sepet.rowCount(), 3);
    QCOMPARE(sepet.value(1, 0).toString(), m_urunler[0]);
    QCOMPARE(sepet.value(1, 1).toDouble(), 3.0);
    QCOMPARE(sepet.value(1, 2).toString(), QStringLiteral("H"));
    QCOMPARE(sepet.value(1, 3).toInt(), 1);
    QCOMPARE(sepet.value(1, 4).toString(), cari);
    QCOMPARE(sepet.value(2, 0).toString(), m_urunler[1]);
    QCOMPARE(sepet.value(2, 1).toDouble(), 4.0);
    // The two moved rows leave the watch list; 4 - 2 = 2 rows remain (products 2 and 3).
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 2);

    // The next check shows the third one again.
    acildi = false;
    int satir = 0;
    gelenlerAcilinca(
        [&satir](TfrmTakipListesi *w) {
            satir = w->grid()->gridModel()->rowCount();
            w->findChild<QPushButton *>(QStringLiteral("btnVazgec"))->click();
        },
        &acildi);
    // Emitting timeout directly runs the same check as a timer tick, synchronously, without
    // waiting an interval.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QVERIFY(acildi);
    // Only the unticked critical product arrives now; "Vazgeç" closes the window without removing
    // it, so two watch rows remain.
    QCOMPARE(satir, 1);
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 2);
}

void tst_TakipListesi::nothingTickedStaysOpen()
{
    izle(cari, m_urunler[0], 1);
    RecordingPresenter presenter;
    // The window is built directly from the arrivals query, without the timer or the check button.
    TfrmTakipListesi w(m_oturum->dataModule().dbSirket(), m_oturum->session(),
                       takipListesiGelenler(m_oturum->db(), cari));
    w.show();
    // With nothing ticked the transfer returns false, asks for approval with kind 1, keeps the
    // window open and writes no basket line.
    QVERIFY(!w.btnSepeteEkleClick());
    QCOMPARE(presenter.last(), (RecordingPresenter::Message{onaylayin, 1}));
    QVERIFY(w.isVisible());
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")), 0);
}

void tst_TakipListesi::tickWrittenWhenMovingOn()
{
    izle(cari, m_urunler[0], 1);
    izle(cari, m_urunler[1], 1);
    TfrmTakipListesi w(m_oturum->dataModule().dbSirket(), m_oturum->session(),
                       takipListesiGelenler(m_oturum->db(), cari));
    w.show();
    DataGrid *grid = w.grid();
    const int onay = grid->gridModel()->columnIndex(QStringLiteral("grdTakipGelenViewOnay"));
    // The current cell is put on the approval column before ticking, so that moving away later
    // counts as leaving that cell.
    grid->setCurrentIndex(grid->gridModel()->index(0, onay));
    isaretle(&w, 0);
    const QString sorgu =
        QStringLiteral("SELECT onay FROM tb_stoktakiplistesi WHERE STOK_KODU = :S");
    const db::Params urun = {{QStringLiteral("S"), m_urunler[0]}};
    // Ticking alone writes nothing; the table still holds 0.
    QCOMPARE(say(sorgu, urun), 0);
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    // Moving to another column writes the tick as 1.
    QCOMPARE(say(sorgu, urun), 1);
    // Cleared again and moved on: written as 0. "Vazgeç" leaves the rows.
    grid->setCurrentIndex(grid->gridModel()->index(0, onay));
    GridModel *model = grid->gridModel();
    QVERIFY(model->setData(model->index(0, onay), Qt::Unchecked, Qt::CheckStateRole));
    grid->setCurrentIndex(grid->gridModel()->index(1, onay));
    // Clearing the tick and moving to another row writes 0.
    QCOMPARE(say(sorgu, urun), 0);
    w.findChild<QPushButton *>(QStringLiteral("btnVazgec"))->click();
    // "Vazgeç" deletes nothing: both watch rows remain.
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 2);
}

void tst_TakipListesi::eachArrivalInOneTransaction()
{
    izle(cari, m_urunler[0], 1);
    izle(cari, m_urunler[1], 2);
    // The basket refuses the second product.
    sqlCalistir(QStringLiteral("CREATE TRIGGER tr_test_sepet BEFORE INSERT ON tb_sepet WHEN "
                               "NEW.stok_kodu = '%1' BEGIN SELECT RAISE(ABORT, 'sepet kapali'); "
                               "END")
                    .arg(m_urunler[1]));
    TfrmTakipListesi w(m_oturum->dataModule().dbSirket(), m_oturum->session(),
                       takipListesiGelenler(m_oturum->db(), cari));
    isaretle(&w, 0);
    isaretle(&w, 1);
    // The failure of the second product's insert comes out of btnSepeteEkleClick as a DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, w.btnSepeteEkleClick());
    // The first went over whole; the second stays on the watch list, not in the basket.
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")), 1);
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE STOK_KODU=:S"),
                 {{QStringLiteral("S"), m_urunler[1]}}),
             1);
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 1);
    // No transaction is left open after the error.
    QVERIFY(!m_oturum->dataModule().dbSirket().inTransaction());
}

void tst_TakipListesi::timerRunsAgainAfterFailingCheck()
{
    izle(cari, m_urunler[0], 1);
    RecordingPresenter presenter;
    db::Connection &db = m_oturum->db();
    // With the table renamed, the arrivals query fails inside the check.
    db.execute(QStringLiteral("ALTER TABLE tb_stoktakiplistesi RENAME TO tb_takip_yedek"));
    QTimer *timer = zamanlayici();
    timer->start();
    bool acildi = false;
    // Armed only to catch a window that must not open; the flag stays false.
    gelenlerAcilinca([](TfrmTakipListesi *w) { w->reject(); }, &acildi);
    TakipListesiDenetle(m_oturum->window());
    // Renamed back before the assertions, so a failing check here cannot leave the table missing
    // for later tests.
    db.execute(QStringLiteral("ALTER TABLE tb_takip_yedek RENAME TO tb_stoktakiplistesi"));
    QVERIFY(!acildi);
    QVERIFY(presenter.messages().isEmpty());
    // Even after the failed check, the timer runs again with an interval of 3600000 ms, one hour.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 3600000);
    // Nothing before the session is open.
    m_oturum->session().SessionOpen = false;
    timer->stop();
    TakipListesiDenetle(m_oturum->window());
    QVERIFY(!timer->isActive());
}

void tst_TakipListesi::watchListPage()
{
    izle(cari, m_urunler[0], 2);
    izle(cari, m_urunler[3], 5);
    TfrmListeMain &window = m_oturum->window();
    // Showing the page loads its grid with this account's two watch rows.
    window.showPage(QStringLiteral("tabTakipListesi"));
    DataGrid *grid = takipListesiGridi(window);
    QCOMPARE(grid->gridModel()->rowCount(), 2);
    // The second row is product 3, shown as in supply with quantity 5.
    QCOMPARE(grid->gridModel()->value(1, QStringLiteral("stok_durum")).toString(),
             QStringLiteral("3YOL"));
    QCOMPARE(grid->gridModel()->value(1, QStringLiteral("miktar")).toDouble(), 5.0);

    RecordingPresenter presenter;
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    // The queued answer false declines the delete question, so both rows stay.
    presenter.answer({false});
    window.findChild<QAction *>(QStringLiteral("mmTakipListesiSatirSil"))->trigger();
    QCOMPARE(presenter.last().text, QString::fromUtf8("Satır silinecek eminmisiniz..."));
    QCOMPARE(grid->gridModel()->rowCount(), 2);
    // Two yes answers, one for each of the next two deletions.
    presenter.answer({true, true});
    TakipListesiSatirSil(window);
    QCOMPARE(grid->gridModel()->rowCount(), 1);
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    TakipListesiSatirSil(window);
    QCOMPARE(grid->gridModel()->rowCount(), 0);
    // An empty list: no question.
    presenter.clear();
    TakipListesiSatirSil(window);
    QVERIFY(presenter.messages().isEmpty());
    // The page reloads each time it is shown.
    izle(cari, m_urunler[1], 1);
    window.showPage(QStringLiteral("tabArama"));
    window.showPage(QStringLiteral("tabTakipListesi"));
    QCOMPARE(grid->gridModel()->rowCount(), 1);
}

void tst_TakipListesi::representativeOverview()
{
    db::Connection &db = m_oturum->db();
    // The first account, by code, whose representative code is not empty and differs from the
    // session account's.
    const QString baska =
        db.query(QStringLiteral("SELECT CARI_KOD FROM tb_carisabit WHERE PLASIYER_KODU <> "
                                "(SELECT PLASIYER_KODU FROM tb_carisabit WHERE CARI_KOD = :C) "
                                "AND PLASIYER_KODU <> '' ORDER BY CARI_KOD"),
                 {{QStringLiteral("C"), cari}})
            .value(0, 0)
            .toString();
    const QString plasiyer =
        db.query(QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE CARI_KOD = :C"),
                 {{QStringLiteral("C"), cari}})
            .value(0, 0)
            .toString();
    izle(cari, m_urunler[0], 2);
    izle(baska, m_urunler[1], 9);
    TfrmListeMain &window = m_oturum->window();
    // With the session user's representative set to the session account's, only that account's row
    // is listed.
    m_oturum->session().ProgramUser->CariPlasiyerKodu = plasiyer;
    window.showPage(QStringLiteral("tabTakipListesiKontrol"));
    window.page(QStringLiteral("tabTakipListesiKontrol"))
        ->findChild<QPushButton *>(QStringLiteral("btnTakipListesiKontrol"))
        ->click();
    // A reference to the grid's model; the second query below fills this same object.
    GridModel &model = *takipListesiKontrolGridi(window)->gridModel();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.value(0, QStringLiteral("cari_kod")).toString(), cari);
    QCOMPARE(model.value(0, QStringLiteral("MIKTAR")).toDouble(), 2.0);
    QVERIFY(model.value(0, QStringLiteral("KAYIT_ZAMANI")).toDateTime().isValid());
    QVERIFY(model.columnIndex(QStringLiteral("grdTakipListesiKontrolViewMiktar")) >= 0);
    // No representative code: every account.
    m_oturum->session().ProgramUser->CariPlasiyerKodu.clear();
    btnTakipListesiKontrolClick(window);
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(takipListesiKontrolGridi(window)->exportAction()->isVisible());
}

void tst_TakipListesi::productGridEntry()
{
    // The entry sits in the search page grid's context menu, found by its object name.
    QAction *entry = aramaSayfasi(m_oturum->window())
                         .grid()
                         ->contextMenu()
                         ->findChild<QAction *>(QStringLiteral("mmTakipListesineEkle"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Takip Listesine Ekle"));
    // Without a row nothing opens.
    entry->trigger();
    QVERIFY(!QApplication::activeModalWidget());
}

// QTEST_MAIN creates a QApplication, which the widgets, focus and modal windows above need.
QTEST_MAIN(tst_TakipListesi)
#include "tst_takiplistesi.moc"
