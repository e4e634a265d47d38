// The order balance operations on a demo database, driven through the real pages and windows:
// the balances tab and the start-up's fetch, the decision window (its sum, its checks, its
// save), balance to basket, the decisions tab (carrying out and dismissing) and the
// representative's tab; every write all or nothing.

#include "../session/sessionfixture.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/bakiyeislemsayfasi.h"
#include "orders/siparisbakiyebagla.h"
#include "orders/siparisbakiyeislem.h"
#include "orders/siparisbakiyesayfasi.h"
#include "orders/siparisbirlestirme.h"
#include "orders/sipariskapatma.h"
#include "orders/siparisoturum.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The dealer account every test logs in as; the SQL strings below write the same code out
// literally, so a change here must be made there as well.
const QString bayi = QStringLiteral("120.34.001");

// Answers the decision window as soon as it shows.
template<typename Window> void acilinca(std::function<void(Window &)> cevap)
{
    // The zero delay queues the answer until control is back in an event loop, which the click
    // that opens the window provides, so the window exists by the time the lambda looks for it.
    QTimer::singleShot(0, [cevap] {
        // Takes the first visible top-level widget of type Window; a hidden instance of the same
        // class is passed over.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<Window *>(w); window && window->isVisible()) {
                cevap(*window);
                // If the answer did not close the window, for example after Kaydet failed its
                // checks, it is rejected so the opening click returns and the test goes on instead
                // of waiting.
                if (window->isVisible())
                    window->reject();
                return;
            }
        }
        // QFAIL returns only from this queued lambda, while the failure is still recorded for the
        // running test.
        QFAIL("the window did not open");
    });
}

// With ORVENDO_EKRAN set to a folder, the window is written there as a PNG for a look.
void ekranGoruntusu(QWidget &widget, const QString &ad)
{
    // With the variable unset nothing is written, and no check depends on the screenshot.
    const QString klasor = qEnvironmentVariable("ORVENDO_EKRAN");
    if (klasor.isEmpty())
        return;
    // The layout catches up with the last changes first.
    QApplication::processEvents();
    // For folder "/tmp/s" and ad "bakiye_islem" the file is "/tmp/s/bakiye_islem.png"; the result
    // of save is ignored.
    widget.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

// A statement straight on the order database file, past the connection's dialect (triggers that
// make an insert fail).
bool ham(const QString &klasor, const QString &sql)
{
    bool ok = false;
    {
        // A connection of its own, named "ham", on the same siparis.db file, so trigger DDL
        // reaches SQLite directly.
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ham"));
        raw.setDatabaseName(klasor + QStringLiteral("/siparis.db"));
        QSqlQuery query(raw);
        // The && makes exec run only after the open has succeeded.
        ok = raw.open() && query.exec(sql);
        // The driver's error text goes to the test log; the caller sees only false.
        if (!ok)
            qWarning("%s", qPrintable(query.lastError().text()));
    }
    // This runs after the inner block so that raw and query are already destroyed, because Qt
    // warns when a connection that is still in use is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("ham"));
    return ok;
}

} // namespace

// The demo session is built once and shared by every test, so each test undoes what it writes:
// init removes the dealer's decision rows, and the tests themselves remove basket rows and reopen
// closed decisions.
class tst_SiparisBakiye : public QObject
{
    Q_OBJECT

private slots:
    // Built once for the whole run; init logs in and cleanup closes around each test.
    void initTestCase() { m_oturum = std::make_unique<DemoOturumu>(300); }
    void init();
    void cleanup();

    void balancesTab();
    void startUpFetch();
    void startUpOpensTheBalances_data();
    void startUpOpensTheBalances();
    void decisionWindowSum();
    void decisionChecks_data();
    void decisionChecks();
    void decisionsSaved();
    void failingInsertSavesNothing();
    void balanceToBasket();
    void balanceToBasketAllOrNothing();
    void decisionsTab();
    void decisionOpensItsWindow();
    void representativesTab();

private:
    // Returns the balances page of the session's main window by reference, so the tests work on
    // the page the window shows.
    TSiparisBakiyeSayfasi &bakiyeler() { return siparisBakiyeSayfasi(m_oturum->window()); }
    // Counts the account's open balance lines straight from TBLSIPATRA as the expected row count.
    // The filter keeps lines with STHAR_GCKOD 'C', STHAR_FTIRSIP '6', STHAR_HTUR 'H' and an
    // STHAR_GCMIK greater than FIRMA_DOVTUT.
    int acikBakiyeSayisi(const QString &cari)
    {
        return m_oturum->erp()
            .query(QStringLiteral("select count(*) from TBLSIPATRA where STHAR_CARIKOD = :C and "
                                  "STHAR_GCKOD = 'C' and STHAR_FTIRSIP = '6' and STHAR_HTUR = "
                                  "'H' and STHAR_GCMIK > FIRMA_DOVTUT"),
                   {{QStringLiteral("C"), cari}})
            .value(0, 0)
            .toInt();
    }
    // Reads the first cell of a count query on the order database as an int.
    int sayi(const QString &sql) { return m_oturum->db().query(sql).value(0, 0).toInt(); }
    // Opens the decision window over the balances, answers it with `doldur`.
    void kararPenceresi(std::function<void(TfrmSiparisBakiyeIslem &)> doldur);
    // Sets a row's decision and, optionally, its note through the grid's cell editing;
    // decisionWindowSum reads the window's sum right after such edits.
    static void karar(TfrmSiparisBakiyeIslem &w, int row, const QString &islem,
                      const QString &not_ = QString())
    {
        GridModel &m = w.model();
        w.grid()->setCellValue(m.index(row, m.columnIndex(QStringLiteral("grdBakiyeIslemIslem"))),
                               islem);
        // The test is isNull, not isEmpty: an empty string from decisionChecks' data is written as
        // an empty note, while the default QString() leaves the note cell alone.
        if (!not_.isNull())
            w.grid()->setCellValue(
                m.index(row, m.columnIndex(QStringLiteral("grdBakiyeIslemAciklama"))), not_);
    }

    std::unique_ptr<DemoOturumu> m_oturum;
};

// Each test starts with no decision rows for the dealer, no failure trigger, and a fresh dealer
// login. The 3 passed to the login reappears as TERMINALNO and terminal_no in the rows written
// later.
void tst_SiparisBakiye::init()
{
    db::Connection &db = m_oturum->db();
    db.execute(QStringLiteral("DELETE FROM tb_siparisbakiyeislem WHERE KAYITID = :K"),
               {{QStringLiteral("K"), bayi}});
    // Dropped here in case a failed test left it behind.
    QVERIFY(ham(m_oturum->klasor(), QStringLiteral("DROP TRIGGER IF EXISTS tst_hata")));
    SessionFeatures features;
    features.GuncellemeAyarla = SiparisBakiyeBagla;
    QString error;
    // On failure the login's error text becomes the test's message.
    QVERIFY2(m_oturum->bayiOlarakAc(bayi, 3, &error, features), qPrintable(error));
}

void tst_SiparisBakiye::cleanup()
{
    // Dropped here too, so a trigger from a failing test cannot break later inserts; ham's result
    // is not checked.
    ham(m_oturum->klasor(), QStringLiteral("DROP TRIGGER IF EXISTS tst_hata"));
    m_oturum->kapat();
}

// Fetches the balances first, because the window lists them and decisionWindowSum compares its
// rows with the page's. It then queues the answer and clicks. The tests check their flags as soon
// as this returns, which relies on the click returning only after the window has been answered.
void tst_SiparisBakiye::kararPenceresi(std::function<void(TfrmSiparisBakiyeIslem &)> doldur)
{
    TSiparisBakiyeSayfasi &sayfa = bakiyeler();
    // Getir returns the number of lines fetched; with none there would be nothing to decide.
    QVERIFY(sayfa.Getir() > 0);
    acilinca<TfrmSiparisBakiyeIslem>(doldur);
    sayfa.findChild<QPushButton *>(QStringLiteral("btnSiparisBakiyeIslemleri"))->click();
}

void tst_SiparisBakiye::balancesTab()
{
    TSiparisBakiyeSayfasi &sayfa = bakiyeler();
    // Before its tab is shown the page has fetched nothing.
    QVERIFY(!sayfa.listeAcik());
    // Showing the tab fetches the account's open balances.
    m_oturum->window().showPage(QStringLiteral("tabSiparis"));
    m_oturum->window().showPage(QStringLiteral("tab_SiparisBakiye"));
    QVERIFY(sayfa.listeAcik());
    const int acik = acikBakiyeSayisi(bayi);
    QVERIFY(acik > 0);
    QCOMPARE(sayfa.model().rowCount(), acik);
    m_oturum->window().resize(1400, 800);
    ekranGoruntusu(m_oturum->window(), QStringLiteral("siparis_bakiyeleri"));
    const GridModel &m = sayfa.model();
    QStringList basliklar;
    for (int c = 0; c < m.columnCount(); ++c)
        basliklar << m.column(c).caption;
    // Both the captions and their order are part of the expectation.
    QCOMPARE(basliklar, (QStringList{"Sipariş No", "Tarihi", "Stok Kodu", "Stok Adı",
                                     "Üretici Kodu", "Marka", "Stok Durumu", "Bakiye",
                                     "Sipariş Miktarı", "Gönderilen Miktar", "Kalan Miktar"}));
    // For example, 10 ordered and 4 delivered must give a KALANMIK of 6.
    for (int row = 0; row < m.rowCount(); ++row) {
        QCOMPARE(m.value(row, QStringLiteral("KALANMIK")).toDouble(),
                 m.value(row, QStringLiteral("STHAR_GCMIK")).toDouble() -
                     m.value(row, QStringLiteral("TESLIMMIK")).toDouble());
    }
    // "Bakiye" follows the product grid's balance column.
    GridModel &urunler = *aramaSayfasi(m_oturum->window()).model();
    // For both states, the product grid's balance column is shown or hidden, the balances are
    // refetched, and the Bakiye column must follow; the refetch is what carries the setting over.
    const int bakiye = m.columnIndex(QStringLiteral("grdSiparisBakiyeBakiye"));
    for (bool gorunur : {true, false}) {
        urunler.setColumnVisible(urunler.columnIndex(QStringLiteral("grdAramaViewBakiye")),
                                 gorunur);
        sayfa.Getir();
        QCOMPARE(m.column(bakiye).visible, gorunur);
    }
    // The context menu's entries.
    QStringList menu;
    // Only visible actions that are not separators count, so hidden entries play no part in the
    // expectation.
    for (QAction *a : sayfa.grid()->contextMenu()->actions()) {
        if (a->isVisible() && !a->isSeparator())
            menu << a->text();
    }
    QCOMPARE(menu, (QStringList{"Excel'e Aktar", "Takip Listesine Ekle",
                                "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"}));
    // Nobody logged in: nothing is fetched.
    m_oturum->session().SessionOpen = false;
    QCOMPARE(sayfa.Getir(), 0);
}

void tst_SiparisBakiye::startUpFetch()
{
    // The start-up fetch returns how many lines it found, compared here with the direct ERP count.
    QCOMPARE(SiparisBakiyeleriniGetir(m_oturum->window()), acikBakiyeSayisi(bayi));
    // An account without open lines.
    m_oturum->session().ProgramUser->CariKodu = QStringLiteral("YOK.HESAP");
    QCOMPARE(SiparisBakiyeleriniGetir(m_oturum->window()), 0);
}

void tst_SiparisBakiye::startUpOpensTheBalances_data()
{
    QTest::addColumn<bool>("ayar");        // ISSIPARISBAKIYE
    QTest::addColumn<bool>("acikSatirlar"); // the dealer has open order lines
    QTest::addColumn<bool>("acilir");
    // Setting on with lines switches to the tab; setting off never fetches; setting on with no
    // lines fetches but leaves the current page alone.
    QTest::newRow("on, with balances") << true << true << true;
    QTest::newRow("off") << false << true << false;
    QTest::newRow("on, no balance") << true << false << false;
}

void tst_SiparisBakiye::startUpOpensTheBalances()
{
    QFETCH(bool, ayar);
    QFETCH(bool, acikSatirlar);
    QFETCH(bool, acilir);
    RecordingPresenter presenter;
    // Every question the presenter gets during the start-up is answered no.
    presenter.setDefaultAnswer(false);
    // The real start-up: the dealer logs in through the login window.
    SessionFixture f;
    f.setSetting("ISSIPARISBAKIYE", ayar ? 1 : 0);
    std::unique_ptr<db::Connection> erp = erpBaglantisi(f.db().settings());
    // For the "no balance" row, the dealer's lines are moved off STHAR_HTUR 'H', which the count
    // filter requires.
    if (!acikSatirlar) {
        erp->execute(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE "
                                    "STHAR_CARIKOD = :C"),
                     {{QStringLiteral("C"), bayi}});
    }
    // The same filter as acikBakiyeSayisi, run on the fixture's ERP connection because m_oturum
    // plays no part in this test.
    const int acik =
        erp->query(QStringLiteral("select count(*) from TBLSIPATRA where STHAR_CARIKOD = :C and "
                                  "STHAR_GCKOD = 'C' and STHAR_FTIRSIP = '6' and STHAR_HTUR = 'H' "
                                  "and STHAR_GCMIK > FIRMA_DOVTUT"),
                   {{QStringLiteral("C"), bayi}})
            .value(0, 0)
            .toInt();
    // Guards the data row itself: the table must really have, or lack, open lines as the row says.
    QCOMPARE(acik > 0, acikSatirlar);
    QVERIFY(f.dealerSession(bayi));
    TfrmListeMain &w = f.window();
    TSiparisBakiyeSayfasi &sayfa = siparisBakiyeSayfasi(w);
    // The balances are fetched only with the setting on, and shown only when there are some.
    QCOMPARE(sayfa.listeAcik(), ayar);
    // Opening means the main window is on tabSiparis and its inner page control is on the balances
    // tab.
    QCOMPARE(w.currentPageName() == QLatin1String("tabSiparis"), acilir);
    if (acilir) {
        QCOMPARE(w.pageControl(QStringLiteral("pgcSiparis"))->currentWidget(),
                 w.page(QStringLiteral("tab_SiparisBakiye")));
        QCOMPARE(sayfa.model().rowCount(), acik);
        w.resize(1400, 800);
        ekranGoruntusu(w, QStringLiteral("baslangic_bakiyeler"));
    }
}

void tst_SiparisBakiye::decisionWindowSum()
{
    // Set inside the answer, so the test can tell that the window really opened.
    bool acildi = false;
    kararPenceresi([&](TfrmSiparisBakiyeIslem &w) {
        acildi = true;
        // The window's rows match the page's list row for row, so the list's NETTUTAR values below
        // are read with the window's row numbers.
        const GridModel &liste = bakiyeler().model();
        QCOMPARE(w.model().rowCount(), liste.rowCount());
        QCOMPARE(w.windowTitle(), QStringLiteral("Sipariş Bakiye İşlemleri"));
        // No row starts with a decision.
        for (int row = 0; row < w.model().rowCount(); ++row)
            QVERIFY(w.model().value(row, QStringLiteral("islem")).toString().isEmpty());
        QLabel *label = w.findChild<QLabel *>(QStringLiteral("lblSecilenTutar"));
        // The amount uses a comma as its decimal separator.
        QCOMPARE(label->text(), QStringLiteral("Seçilenlerin Tutarı : 0,00"));
        const double t0 = liste.value(0, QStringLiteral("NETTUTAR")).toDouble();
        const double t1 = liste.value(1, QStringLiteral("NETTUTAR")).toDouble();
        karar(w, 0, QStringLiteral("SEVK"));
        karar(w, 1, QStringLiteral("SEVK"));
        QCOMPARE(w.secilenlerinTutari(), t0 + t1);
        // Only SEVK rows count towards the sum: moving row 1 to IPTAL leaves t0 alone.
        karar(w, 1, QStringLiteral("IPTAL"));
        QCOMPARE(w.secilenlerinTutari(), t0);
        // Adding a note to row 0 keeps its decision and its share of the sum.
        karar(w, 0, QStringLiteral("SEVK"), QStringLiteral("Hafta içi gönderin"));
        ekranGoruntusu(w, QStringLiteral("bakiye_islem"));
        QVERIFY(label->text().startsWith(QStringLiteral("Seçilenlerin Tutarı : ")));
        // The label repeats the sum with two decimals and a comma; for example, a t0 of 1234.5
        // shows as "Seçilenlerin Tutarı : 1234,50".
        QCOMPARE(label->text(), QStringLiteral("Seçilenlerin Tutarı : ") +
                                    QString::number(t0, 'f', 2).replace(u'.', u','));
        // The choice shows its text; the hidden balance follows the list's.
        const int islem = w.model().columnIndex(QStringLiteral("grdBakiyeIslemIslem"));
        // The model displays IPTAL as "İptal Et", while karar wrote the code itself.
        QCOMPARE(w.model().data(w.model().index(1, islem)).toString(), QStringLiteral("İptal Et"));
        QVERIFY(!w.model()
                     .column(w.model().columnIndex(QStringLiteral("grdBakiyeIslemBakiye")))
                     .visible);
        // Notes are limited to 200 characters.
        QCOMPARE(w.model()
                     .column(w.model().columnIndex(QStringLiteral("grdBakiyeIslemAciklama")))
                     .maxLength,
                 200);
    });
    QVERIFY(acildi);
}

void tst_SiparisBakiye::decisionChecks_data()
{
    QTest::addColumn<QStringList>("islemler"); // per row: decision, empty for none
    QTest::addColumn<QStringList>("notlar");
    QTest::addColumn<QString>("mesaj");
    // Row one has no decision anywhere, even though row 0 has a note. Row two's first decided row,
    // row 1, has no note; this fails even though row 2 has one, and row 0's note does not count
    // because it has no decision.
    QTest::newRow("no decision") << QStringList{"", ""} << QStringList{"x", ""}
                                 << "En az bir sipariş için işlem seçmelisiniz...";
    QTest::newRow("first decided row without a note")
        << QStringList{"", "SEVK", "IPTAL"} << QStringList{"not", "", "not"}
        << "Açıklama kısmını doldurmalısınız...";
}

void tst_SiparisBakiye::decisionChecks()
{
    QFETCH(QStringList, islemler);
    QFETCH(QStringList, notlar);
    QFETCH(QString, mesaj);
    RecordingPresenter presenter;
    // Starts true, so a window that never opens also fails the check below.
    bool kaydedildi = true;
    kararPenceresi([&](TfrmSiparisBakiyeIslem &w) {
        for (int row = 0; row < islemler.size(); ++row)
            karar(w, row, islemler[row], notlar[row]);
        // A failed check makes Kaydet return false with the window still open; acilinca then
        // rejects the window.
        kaydedildi = w.Kaydet();
    });
    QVERIFY(!kaydedildi);
    // Exactly one message, the check's own, is shown, with no confirmation question before it.
    QCOMPARE(presenter.texts(), QStringList{mesaj});
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where KAYITID = "
                                 "'120.34.001'")),
             0);
}

void tst_SiparisBakiye::decisionsSaved()
{
    RecordingPresenter presenter;
    // The save's confirmation question is answered yes.
    presenter.setDefaultAnswer(true);
    QStringList stoklar;
    kararPenceresi([&](TfrmSiparisBakiyeIslem &w) {
        // Row 0 undecided, row 1 decided with the note, row 2 decided without one.
        karar(w, 0, QString(), QStringLiteral("yok sayılır"));
        karar(w, 1, QStringLiteral("SEVK"), QStringLiteral("Acil"));
        karar(w, 2, QStringLiteral("IPTAL"));
        stoklar << w.model().value(1, QStringLiteral("stok_kodu")).toString()
                << w.model().value(2, QStringLiteral("stok_kodu")).toString();
        // A successful save closes the window.
        QVERIFY(w.Kaydet());
        QVERIFY(!w.isVisible());
    });
    QCOMPARE(presenter.texts(), QStringList{"Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?."});
    const db::ResultSet r = m_oturum->db().query(
        QStringLiteral("select cari_kod, date(islem_tarih), stok_kodu, islem, durum, ACIKLAMA, "
                       "KAYITID, TERMINALNO, kalan_miktar from tb_siparisbakiyeislem where "
                       "KAYITID = '120.34.001' order by inc_key_no"));
    // Ordering by inc_key_no puts the rows in the window's row order.
    QCOMPARE(r.rowCount(), 2);
    const GridModel &liste = bakiyeler().model();
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(r.value(i, 0).toString(), bayi);
        // islem_tarih is today's date.
        QCOMPARE(r.value(i, 1).toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(r.value(i, 2).toString(), stoklar[i]);
        // New decisions are stored with durum 'A', the state decisionsTab lists as open.
        QCOMPARE(r.value(i, 4).toString(), QStringLiteral("A"));
        QCOMPARE(r.value(i, 7).toInt(), 3);
        // kalan_miktar copies the row's KALANMIK; result row i belongs to list row i + 1 because
        // row 0 was skipped.
        QCOMPARE(r.value(i, 8).toDouble(),
                 liste.value(i + 1, QStringLiteral("KALANMIK")).toDouble());
    }
    QCOMPARE(r.value(0, 3).toString(), QStringLiteral("SEVK"));
    QCOMPARE(r.value(0, 5).toString(), QStringLiteral("Acil"));
    QCOMPARE(r.value(1, 3).toString(), QStringLiteral("IPTAL"));
    // Row 2 is saved with an empty ACIKLAMA, because the note check covers only the first decided
    // row.
    QCOMPARE(r.value(1, 5).toString(), QString());
}

void tst_SiparisBakiye::failingInsertSavesNothing()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    // The second insert fails.
    QVERIFY(ham(m_oturum->klasor(),
                QStringLiteral("CREATE TRIGGER tst_hata BEFORE INSERT ON tb_siparisbakiyeislem "
                               "WHEN NEW.ACIKLAMA = 'hata' BEGIN SELECT RAISE(ABORT, 'test "
                               "hatası'); END")));
    bool atildi = false;
    kararPenceresi([&](TfrmSiparisBakiyeIslem &w) {
        karar(w, 0, QStringLiteral("SEVK"), QStringLiteral("ilk"));
        karar(w, 1, QStringLiteral("IPTAL"), QStringLiteral("hata"));
        // The database error comes out of Kaydet as an exception, not as a false return.
        try {
            w.Kaydet();
        } catch (const std::exception &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("test hatası")));
            atildi = true;
        }
    });
    QVERIFY(atildi);
    // Row 0's insert was undone together with the failing one.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where KAYITID = "
                                 "'120.34.001'")),
             0);
    // The company connection is left outside any transaction, so later writes do not join a
    // half-finished one.
    QVERIFY(!m_oturum->dataModule().dbSirket().inTransaction());
}

void tst_SiparisBakiye::balanceToBasket()
{
    RecordingPresenter presenter;
    // The first question is answered no, the second yes.
    presenter.answer({false, true});
    TSiparisBakiyeSayfasi &sayfa = bakiyeler();
    QVERIFY(sayfa.Getir() > 1);
    // The current row chooses the line; using row 1 rather than 0 shows that the choice follows
    // the current index.
    sayfa.grid()->setCurrentIndex(sayfa.model().index(1, 0));
    const QString stok = sayfa.model().value(1, QStringLiteral("stok_kodu")).toString();
    const double kalan = sayfa.model().value(1, QStringLiteral("KALANMIK")).toDouble();
    const QString fisNo = sayfa.model().value(1, QStringLiteral("FISNO")).toString();
    const int sepet = sayi(QStringLiteral("select count(*) from tb_sepet"));
    sayfa.SepeteEkle(); // answered no
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet")), sepet);
    sayfa.SepeteEkle();
    // The quantity goes through QString::number, so 5.0 shows as "5" and 2.5 as "2.5".
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş Bakiyesi %1 Kodlu stok %2 adet "
                                                   "olarak eklendi")
                                        .arg(stok, QString::number(kalan)));
    const db::ResultSet k = m_oturum->db().query(
        QStringLiteral("select islem, ACIKLAMA, kalan_miktar, siparis_no, durum, cari_kod from "
                       "tb_siparisbakiyeislem where KAYITID = '120.34.001'"));
    // A single yes writes both the IPTAL decision, noted "Sepete eklendi.", and the basket line.
    QCOMPARE(k.rowCount(), 1);
    QCOMPARE(k.row(0), (QVariantList{QStringLiteral("IPTAL"), QStringLiteral("Sepete eklendi."),
                                     kalan, fisNo, QStringLiteral("A"), bayi}));
    const db::ResultSet s = m_oturum->db().query(
        QStringLiteral("select miktar, sp_not, cep_isk, OZELFIYAT, kayit_id, terminal_no, "
                       "plasiyermi from tb_sepet where cari_kodu = :C and stok_kodu = :S and "
                       "sp_not = 'Sipariş Bakiyeden'"),
        {{QStringLiteral("C"), bayi}, {QStringLiteral("S"), stok}});
    // The basket line carries the remaining quantity, zero discount and special price, the dealer
    // as kayit_id, terminal 3 and plasiyermi 'H'.
    QCOMPARE(s.rowCount(), 1);
    QCOMPARE(s.value(0, 0).toDouble(), kalan);
    QCOMPARE(s.value(0, 2).toDouble(), 0.0);
    QCOMPARE(s.value(0, 3).toDouble(), 0.0);
    QCOMPARE(s.value(0, 4).toString(), bayi);
    QCOMPARE(s.value(0, 5).toInt(), 3);
    QCOMPARE(s.value(0, 6).toString(), QStringLiteral("H"));
    // The basket row is deleted because the demo data is shared across tests; the decision row
    // goes in the next init.
    m_oturum->db().execute(
        QStringLiteral("delete from tb_sepet where sp_not = 'Sipariş Bakiyeden'"));
}

void tst_SiparisBakiye::balanceToBasketAllOrNothing()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    // This trigger rejects every basket insert.
    QVERIFY(ham(m_oturum->klasor(),
                QStringLiteral("CREATE TRIGGER tst_hata BEFORE INSERT ON tb_sepet BEGIN SELECT "
                               "RAISE(ABORT, 'test hatası'); END")));
    TSiparisBakiyeSayfasi &sayfa = bakiyeler();
    QVERIFY(sayfa.Getir() > 0);
    sayfa.grid()->setCurrentIndex(sayfa.model().index(0, 0));
    QVERIFY_THROWS_EXCEPTION(db::DbError, sayfa.SepeteEkle());
    // The decision row that goes with the basket line was not kept either, so both writes succeed
    // or fail together.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where KAYITID = "
                                 "'120.34.001'")),
             0);
    // The success message was never shown.
    QVERIFY(!presenter.last().text.startsWith(QStringLiteral("Sipariş Bakiyesi")));
}

void tst_SiparisBakiye::decisionsTab()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TSiparisBakiyeIslemSayfasi &sayfa = siparisBakiyeIslemSayfasi(m_oturum->window());
    QStringList sevk, iptal;
    // sevkEt and iptalEt are replaced with recorders, so double clicks only log the account
    // instead of opening windows; decisionOpensItsWindow covers the real windows.
    sayfa.sevkEt = [&](const QString &cari) {
        sevk << cari;
    };
    sayfa.iptalEt = [&](const QString &cari) {
        iptal << cari;
    };
    // Counts the open decisions of all accounts, not just the dealer's, since the page lists them
    // all.
    const int acik = sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where "
                                         "durum = 'A'"));
    QVERIFY(acik >= 2);
    sayfa.findChild<QPushButton *>(QStringLiteral("btnBakiyeIslemYenile"))->click();
    QCOMPARE(sayfa.model().rowCount(), acik);
    // The account name is filled in from the account records.
    QVERIFY(!sayfa.model().value(0, QStringLiteral("cari_isim")).toString().isEmpty());
    m_oturum->window().showPage(QStringLiteral("tabSiparisBakiyeIslem"));
    m_oturum->window().resize(1400, 800);
    ekranGoruntusu(m_oturum->window(), QStringLiteral("bakiye_islemleri"));

    // A double click carries the decision out in its window, then the list is fresh.
    for (int row = 0; row < sayfa.model().rowCount(); ++row) {
        emit sayfa.grid()->doubleClicked(sayfa.model().index(row, 0));
    }
    const int sevkSayisi = sayi(QStringLiteral(
        "select count(*) from tb_siparisbakiyeislem where durum = 'A' and islem = 'SEVK'"));
    QCOMPARE(sevk.size(), sevkSayisi);
    QCOMPARE(iptal.size(), acik - sevkSayisi);
    // The first SEVK call is for the test dealer.
    QCOMPARE(sevk.value(0), bayi);

    // Dismissing closes every listed decision, whatever its kind; one written after the list
    // was fetched stays open.
    m_oturum->db().execute(QStringLiteral(
        "insert into tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, islem, durum) "
        "values ('120.34.001', 'YENI', 'S1', 'SEVK', 'A')"));
    // This representative code is what kapatan_kullanici must record.
    m_oturum->session().ProgramUser->PlasiyerKodu = QStringLiteral("07");
    sayfa.findChild<QPushButton *>(QStringLiteral("btnIslemleriKapat"))->click();
    // A confirmation question, then a completion message.
    QCOMPARE(presenter.texts(), (QStringList{"Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..",
                                             "İşlemler tamamlandı.."}));
    // Exactly the rows listed before the insert were closed, each with the closer and a closing
    // date.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where durum = 'K' "
                                 "and kapatan_kullanici = '07' and kapatma_tarihi is not null")),
             acik);
    // The list is refetched after closing and shows only the row added after the earlier fetch.
    QCOMPARE(sayfa.model().rowCount(), 1);
    QCOMPARE(sayfa.model().value(0, QStringLiteral("stok_kodu")).toString(),
             QStringLiteral("YENI"));
    // Reopens the closed rows and removes the extra one, because these rows are demo data that
    // later tests use.
    m_oturum->db().execute(QStringLiteral(
        "update tb_siparisbakiyeislem set durum = 'A', kapatan_kullanici = '', kapatma_tarihi = "
        "null where kapatan_kullanici = '07'"));
    m_oturum->db().execute(
        QStringLiteral("delete from tb_siparisbakiyeislem where stok_kodu = 'YENI'"));
}

void tst_SiparisBakiye::decisionOpensItsWindow()
{
    RecordingPresenter presenter;
    TSiparisBakiyeIslemSayfasi &sayfa = siparisBakiyeIslemSayfasi(m_oturum->window());
    // Yenile returns the number of open decisions listed.
    QVERIFY(sayfa.Yenile() >= 2);
    // Returns the first row with the given islem, or -1 if there is none.
    const auto satir = [&sayfa](const QString &islem) {
        for (int row = 0; row < sayfa.model().rowCount(); ++row) {
            if (sayfa.model().value(row, QStringLiteral("islem")).toString() == islem)
                return row;
        }
        return -1;
    };
    // "IPTAL": the closing window with the decisions' lines of the account, fetched.
    bool kapatma = false;
    // Queued before the double click, this runs while the closing window is up and finds it as the
    // active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmSiparisKapatma *>(QApplication::activeModalWidget());
        QVERIFY(w);
        kapatma = true;
        // The window opens for the decision's account with chkBakiyeIslem checked and its lines
        // already fetched.
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("edtCariKodu"))->text(), bayi);
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("chkBakiyeIslem"))->isChecked());
        QVERIFY(w->listeAcik());
        QVERIFY(w->grid()->gridModel()->rowCount() >= 1);
        // Rejecting closes the window without carrying anything out.
        w->reject();
    });
    // Makes sure an IPTAL row exists before its index is used.
    QVERIFY(satir(QStringLiteral("IPTAL")) >= 0);
    emit sayfa.grid()->doubleClicked(sayfa.model().index(satir(QStringLiteral("IPTAL")), 0));
    QVERIFY(kapatma);
    // "SEVK": the waybill window, the same way.
    bool irsaliye = false;
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmSiparisBirlestirme *>(QApplication::activeModalWidget());
        QVERIFY(w);
        irsaliye = true;
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("edtCariKodu"))->text(), bayi);
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("chkBakiyeIslem"))->isChecked());
        QVERIFY(w->listeAcik());
        w->reject();
    });
    emit sayfa.grid()->doubleClicked(sayfa.model().index(satir(QStringLiteral("SEVK")), 0));
    QVERIFY(irsaliye);
    // Nothing was carried out: the list, refreshed, is the same.
    QCOMPARE(sayfa.model().rowCount(), sayi(QStringLiteral("select count(*) from "
                                                           "tb_siparisbakiyeislem where durum = "
                                                           "'A'")));
}

void tst_SiparisBakiye::representativesTab()
{
    TMusteriSiparisBakiyeSayfasi &sayfa = musteriSiparisBakiyeSayfasi(m_oturum->window());
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // The dealer's own representative, read from tb_carisabit.
    const QString plasiyer =
        m_oturum->db()
            .query(QStringLiteral("select PLASIYER_KODU from tb_carisabit where CARI_KOD = :C"),
                   {{QStringLiteral("C"), bayi}})
            .value(0, 0)
            .toString();
    // As that representative, every listed line must carry the representative's code.
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = plasiyer;
    QVERIFY(sayfa.Yenile() > 0);
    for (int row = 0; row < sayfa.model().rowCount(); ++row)
        QCOMPARE(sayfa.model().value(row, QStringLiteral("PLASIYER_KODU")).toString(), plasiyer);
    const int kendi = sayfa.model().rowCount();
    m_oturum->window().showPage(QStringLiteral("tabMusteriSiparisBakiye"));
    m_oturum->window().resize(1400, 800);
    ekranGoruntusu(m_oturum->window(), QStringLiteral("musteri_siparis_bakiyeleri"));
    // Without a representative code: every account's balances.
    user.PlasiyerKodu.clear();
    QVERIFY(sayfa.Yenile() >= kendi);
    // The page shows 15 columns.
    QCOMPARE(sayfa.model().columnCount(), 15);
}

QTEST_MAIN(tst_SiparisBakiye)
#include "tst_siparisbakiye.moc"
