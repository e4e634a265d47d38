// The main window shell: every page, button, action, timer and status panel by name, page
// switching, the catalogue pages, dimming, the wheel, the preference store and closing.

#include "core/datalistemodul.h"
#include "core/formarkaplan.h"
#include "core/katalogsayfasi.h"
#include "core/listemain.h"
#include "core/shellwidgets.h"
#include "core/uistore.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/embeddedhost.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/web/webbrowser.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

// Registers itself as the URL opener in its constructor and clears the registration in its
// destructor, so one stack instance captures every address the window tries to open for the length
// of a test. Each address is recorded instead of opened, and open reports success so the caller
// carries on as if a browser had shown it.
class RecordingOpener : public UrlOpener
{
public:
    RecordingOpener() { setUrlOpener(this); }
    ~RecordingOpener() override { setUrlOpener(nullptr); }
    bool open(const QUrl &address) override
    {
        // Appends in call order. The tests compare the whole list, so the order of opens matters
        // as well as the count.
        opened.append(address);
        return true;
    }
    QList<QUrl> opened;
};

// The program's stand-in with ap_KatalogListesi taken away: a database that lacks it.
class WithoutCatalogueHost : public db::EmbeddedHost
{
public:
    // m_inner is not owned and must outlive this host. In catalogueListWithoutProcedure the
    // wrapper lives on the stack, and the global host is set back to the inner one before the
    // test's checks run.
    explicit WithoutCatalogueHost(db::EmbeddedHost *inner) : m_inner(inner) {}
    // Forwards unchanged, so connections are prepared exactly as the inner host prepares them.
    // Only the one procedure below is made to disappear.
    void prepareConnection(QSqlDatabase &database, const db::ConnectionSettings &s) override
    {
        m_inner->prepareConnection(database, s);
    }
    bool hasProcedure(const QString &name) const override
    {
        // Reports false for the hidden name whatever the inner host knows. Code that probes for
        // the procedure before calling it therefore sees it as absent.
        return !isHidden(name) && m_inner->hasProcedure(name);
    }
    db::ResultSet callProcedure(QSqlDatabase &database, const QString &name,
                                db::ProcParams &args) override
    {
        // A direct call to the hidden name fails with Kind::Unsupported rather than
        // LostConnection. That is why catalogueListWithoutProcedure can require the company
        // connection to stay open afterwards.
        if (isHidden(name))
            throw db::DbError(QStringLiteral("Bilinmeyen yordam: %1").arg(name),
                              db::DbError::Kind::Unsupported);
        return m_inner->callProcedure(database, name, args);
    }

private:
    static bool isHidden(const QString &name)
    {
        // The comparison ignores case, so any spelling such as AP_KATALOGLISTESI is hidden too.
        return name.compare(QLatin1String("ap_KatalogListesi"), Qt::CaseInsensitive) == 0;
    }
    db::EmbeddedHost *m_inner;
};

// Renders each shortcut with PortableText, so the result is the same on every platform and locale
// and can be compared with literals like "Ctrl+F1". The order of action->shortcuts() is kept, so a
// row listing "Ctrl+F1" then "Ctrl+1" needs that exact order. An action without shortcuts yields
// an empty list.
QStringList shortcutTexts(const QAction *action)
{
    QStringList texts;
    for (const QKeySequence &key : action->shortcuts())
        texts << key.toString(QKeySequence::PortableText);
    return texts;
}

} // namespace

// Each test gets a fresh window and data module from init, and cleanup destroys them. The
// databases and the ini file are built once in initTestCase and shared by every test except
// unreachableDatabaseEndsProgram.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pages_data();
    void pages();
    void startsOnSearchPage();
    void toolBarButtons_data();
    void toolBarButtons();
    void toolBarOrder();
    void buttonColoursComeFromProperties();
    void smallButtons_data();
    void smallButtons();
    void actions_data();
    void actions();
    void timers_data();
    void timers();
    void statusBar();
    void pageButtonsShowTheirPages_data();
    void pageButtonsShowTheirPages();
    void oneRadioGroupExceptIade();
    void ackSepetShowsBasket();
    void finansSelectsStatementOrBankAccounts();
    void sanalPosEndsOnTransactionPage();
    void showPageSelectsSubPage();
    void setPageContentReplacesEmptyState();
    void activeTime_data();
    void activeTime();
    void activeTimerRunsOnlyWhileActive();
    void dimmingBehindModalWindows_data();
    void dimmingBehindModalWindows();
    void wheelScrollsTableViewsByOneStep();
    void catalogueListFromProcedure();
    void catalogueListWithoutProcedure();
    void catalogueSiteLoadsOnceAndReloads();
    void preferencesRestoredAndSaved();
    void closeWithoutSessionAsksNothing();
    void closeWithSessionAsks();
    void lostConnectionClosesWithoutQuestion();
    void lostConnectionErrorStartsReconnect();
    void otherErrorsAreShown();
    void unreachableDatabaseEndsProgram();
    void bannerArrowsFollowResize();

private:
    // Puts a QTableView with the given number of rows on the named page. It returns the view's
    // viewport, which is where wheel events arrive, and passes the view itself back through the
    // out parameter.
    QWidget *tableOnPage(const QString &pageName, int rows, QTableView **view);

    // Lives as long as the test object, so the database files and Ayarlar.ini stay on disk for the
    // whole run; QTemporaryDir removes them when it is destroyed.
    QTemporaryDir m_dir;
    db::ConnectionSettings m_databases;
    // Declared before m_dm, but cleanup resets the window first by hand, because the window was
    // given a pointer to the data module through setDataModule.
    std::unique_ptr<TfrmListeMain> m_window;
    std::unique_ptr<TDataListeModul> m_dm;
};

void TestShell::initTestCase()
{
    // Test mode makes QStandardPaths return test-specific writable locations, so the run does not
    // touch a real user's data directories.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    server::install();
    // server::install() runs before createDatabases, and the resulting file paths are written into
    // the ini in the same directory that every window in init is constructed with.
    m_databases = server::createDatabases(m_dir.filePath(QStringLiteral("veri")));
    QSettings ini(m_dir.filePath(QStringLiteral("Ayarlar.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Connect/Engine"), QStringLiteral("Embedded"));
    ini.setValue(QStringLiteral("Connect/OrderDatabase"), m_databases.orderDatabaseFile);
    ini.setValue(QStringLiteral("Connect/ErpDatabase"), m_databases.erpDatabaseFile);
    // Flushes the ini to disk now, so windows created later read the Connect values rather than an
    // empty file.
    ini.sync();
}

void TestShell::init()
{
    // Empties the user-scope native settings under these organisation and application names before
    // each test. Preferences saved by an earlier test's window therefore cannot change what the
    // next window starts with.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvendo"),
              QStringLiteral("Kestrava")).clear();
    m_window = std::make_unique<TfrmListeMain>(m_dir.path());
    // The data module is built on the window's own session object and then attached, so both work
    // on the same session state.
    m_dm = std::make_unique<TDataListeModul>(m_window->session());
    m_window->setDataModule(m_dm.get());
    // The dimming window is created with the main window as its parent, so it goes away with the
    // window in cleanup.
    m_window->setFormArkaplan(new TFormArkaplan(m_window.get()));
}

void TestShell::cleanup()
{
    // The window goes first because it holds a pointer to the data module. Destroying the module
    // first would leave that pointer dangling while the window tears down.
    m_window.reset();
    m_dm.reset();
}

void TestShell::pages_data()
{
    // One row per page. The third column is empty for pages placed straight in pgcWorkArea;
    // otherwise it names the tab widget that holds the page. Both TabOemFiyatlar and tabOemWeb
    // carry the caption "Oem Fiyatlar".
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pageControl"); // empty for the pages of pgcWorkArea

    const struct
    {
        const char *name, *caption, *control;
    } rows[] = {
        {"tabArama", "Arama", ""},
        {"tabSepet", "Sepet", ""},
        {"tabSiparis", "Sipariş", ""},
        {"tabStok", "Stok", ""},
        {"tabFinans", "Finans", ""},
        {"tabTeccat", "Katalog", ""},
        {"tabKatalog", "Kataloglar", ""},
        {"tabPlasiyer", "Plasiyer", ""},
        {"tabSatisDestek", "Satış Destek", ""},
        {"tabSanalPOS", "Sanal Pos", ""},
        {"TabIade", "İade", ""},
        {"tabKampanya", "Kampanya", ""},
        {"TabOemFiyatlar", "Oem Fiyatlar", ""},
        {"tabOemWeb", "Oem Fiyatlar", ""},
        {"tabOemNumaralari", "OEM Numaraları", "pgcArama"},
        {"tab_bekleyensiparistakibi", "Onaylanmamış Siparişler", "pgcSiparis"},
        {"tab_onaylanmissiparistakibi", "Onaylanmış Siparişler", "pgcSiparis"},
        {"tabTakipListesi", "Takip Edilecek Stok Listesi", "pgcSiparis"},
        {"tab_SiparisBakiye", "Sipariş Bakiyeleri", "pgcSiparis"},
        {"tabBugunGiren", "Bugün Giren Ürünler", "pgcStok"},
        {"tabEnCokSatan", "En Çok Satan Ürünler", "pgcStok"},
        {"tabMarkaSatis", "Marka Satış Analizi", "pgcStok"},
        {"tabCariHareket", "Cari Hareket", "pgcFinans"},
        {"tabYaslandirma", "Yaşlandırma Hesaplama", "pgcFinans"},
        {"tabEvrakListesi", "Beklemedeki Evrak Listesi", "pgcFinans"},
        {"tabBABS", "BA / BS", "pgcFinans"},
        {"tabBankaHesaplari", "Banka Hesapları", "pgcFinans"},
        {"tabPuan", "Kazanılan Puanlar", "pgcFinans"},
        {"tabTahsil", "Tahsilat Listesi", "pgcPlasiyer"},
        {"tabMusteriSiparisBakiye", "Müşteri Sipariş Bakiyeleri", "pgcPlasiyer"},
        {"tabBolgeYaslandirma", "Bölge Yaşlandırma Listesi", "pgcPlasiyer"},
        {"tabPlasiyerBildirim", "Plasiyer Bildirim Ekranı", "pgcPlasiyer"},
        {"tabSiparisOnay", "Sipariş Onay", "pgcSatisDestek"},
        {"tabSiparisBakiyeIslem", "Sipariş Bakiye İşlemleri", "pgcSatisDestek"},
        {"tabBABSFull", "BA - BS", "pgcSatisDestek"},
        {"tabIslemler", "İşlemler", "pgcSatisDestek"},
        {"tabSanalPosDuyuru", "Sanal Pos Duyuru", "pgcSanalPos"},
        {"tabSanalPosIslem", "Sanal Pos İşlem", "pgcSanalPos"},
        {"tabSanalPos2", "Sanal Pos 2", "pgcSanalPos"},
        {"tabPosMakbuz", "Pos Makbuzları", "pgcSanalPos"},
        {"tabDosyalar", "Dosyalar", "pgcKampanya"},
    };
    for (const auto &row : rows) {
        // Row tags are the object names, so a failure report names the page that is missing or
        // wrong.
        QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.caption)
                                << QString::fromUtf8(row.control);
    }
}

void TestShell::pages()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, pageControl);

    // page() looks the page up by object name, and the object name must equal the name asked for.
    // Its "caption" property must also match, so the same caption table serves top-level pages and
    // sub-pages.
    QWidget *page = m_window->page(name);
    QVERIFY2(page, qPrintable(name));
    QCOMPARE(page->objectName(), name);
    auto *workArea = m_window->findChild<QStackedWidget *>(QStringLiteral("pgcWorkArea"));
    QVERIFY(workArea);
    QCOMPARE(page->property("caption").toString(), caption);
    if (pageControl.isEmpty()) {
        QVERIFY(workArea->indexOf(page) >= 0);
    } else {
        QTabWidget *control = m_window->pageControl(pageControl);
        QVERIFY2(control, qPrintable(pageControl));
        // For a sub-page the tab text must match the caption as well, not only the property.
        const int index = control->indexOf(page);
        QVERIFY(index >= 0);
        QCOMPARE(control->tabText(index), caption);
    }
    // Every page is reachable.
    m_window->showPage(name);
    // Showing a sub-page makes its parent page current in pgcWorkArea. That is why the check
    // accepts an ancestor as well as the page itself.
    QVERIFY(workArea->currentWidget()->isAncestorOf(page) || workArea->currentWidget() == page);
}

void TestShell::startsOnSearchPage()
{
    // A new window starts on tabArama with btnArama pressed, and the page-button tests rely on
    // that starting state.
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabArama"));
    QVERIFY(m_window->toolButton(QStringLiteral("btnArama"))->isChecked());
}

void TestShell::toolBarButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // grouped is read as isCheckable. btnIade is the one button that is not checkable, and
    // oneRadioGroupExceptIade depends on that. visibleBeforeSession is false for the buttons
    // hidden until a session opens.
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("visibleBeforeSession");

    QTest::newRow("btnArama") << "btnArama" << "Arama" << true << true;
    QTest::newRow("btnSepet") << "btnSepet" << "Sepet" << true << true;
    QTest::newRow("btnSiparis") << "btnSiparis" << "Sipariş" << true << true;
    QTest::newRow("btnStok") << "btnStok" << "Stok" << true << true;
    QTest::newRow("btnKampanya") << "btnKampanya" << "Kampanya" << true << false;
    QTest::newRow("btnTaccat") << "btnTaccat" << "Katalog" << true << false;
    QTest::newRow("btnFinans") << "btnFinans" << "Finans" << true << true;
    QTest::newRow("btnSanalPos") << "btnSanalPos" << "Sanal Pos" << true << false;
    QTest::newRow("btnKatalog") << "btnKatalog" << "Kataloglar" << true << true;
    QTest::newRow("btnOemFiyatlar") << "btnOemFiyatlar" << "Oem Fiyatlar" << true << false;
    QTest::newRow("btnIstekSikayet") << "btnIstekSikayet" << "İstek Öneri" << true << true;
    QTest::newRow("btnPlasiyer") << "btnPlasiyer" << "Plasiyer" << true << false;
    // This caption contains a line break between its two words, and text() must return it exactly
    // that way.
    QTest::newRow("btnSatisDestek") << "btnSatisDestek" << "Satış\nDestek" << true << false;
    QTest::newRow("btnIade") << "btnIade" << "İade" << false << false;
}

void TestShell::toolBarButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, grouped);
    QFETCH(bool, visibleBeforeSession);

    auto *bar = m_window->findChild<QWidget *>(QStringLiteral("tbrMain"));
    QVERIFY(bar);
    auto *button = bar->findChild<GradientToolButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->isCheckable(), grouped);
    // isVisibleTo is used because the window has not been shown. It answers whether the button
    // would be visible once the window is shown, whereas isVisible would be false for every button
    // here.
    QCOMPARE(button->isVisibleTo(m_window.get()), visibleBeforeSession);
    QVERIFY(!button->icon().isNull());
}

void TestShell::toolBarOrder()
{
    auto *bar = m_window->findChild<QWidget *>(QStringLiteral("tbrMain"));
    QStringList order;
    // Layout order is the on-screen order. Every layout item is read as a widget, so the bar's
    // layout is expected to hold exactly these fourteen buttons and nothing else.
    for (int i = 0; i < bar->layout()->count(); ++i)
        order << bar->layout()->itemAt(i)->widget()->objectName();
    const QStringList expected = {
        "btnArama",    "btnSepet",       "btnSiparis",      "btnStok",     "btnKampanya",
        "btnTaccat",   "btnFinans",      "btnSanalPos",     "btnKatalog",  "btnOemFiyatlar",
        "btnIstekSikayet", "btnPlasiyer", "btnSatisDestek", "btnIade"};
    QCOMPARE(order, expected);
}

void TestShell::buttonColoursComeFromProperties()
{
    // properties() returns a reference, so the assignments below change the window's own settings.
    // The defaults are checked first so that the later values are known to come from the change.
    TProperties &props = m_window->properties();
    QCOMPARE(props.FP_TopBarButtonColorStart, QColor(255, 237, 191));
    QCOMPARE(props.FP_TopBarButtonColorStop, QColor(255, 186, 82));
    props.FP_TopBarButtonColorStart = QColor(1, 2, 3);
    props.FP_TopBarButtonColorStop = QColor(4, 5, 6);
    props.FP_TopBarColorStart = QColor(7, 8, 9);
    // applyAppearance pushes the changed values to the tool buttons and to pnlTop. The checks show
    // that both gradient ends and the panel start colour follow it.
    m_window->applyAppearance();
    GradientToolButton *button = m_window->toolButton(QStringLiteral("btnSepet"));
    QCOMPARE(button->startColor(), QColor(1, 2, 3));
    QCOMPARE(button->stopColor(), QColor(4, 5, 6));
    auto *top = m_window->findChild<GradientPanel *>(QStringLiteral("pnlTop"));
    QVERIFY(top);
    QCOMPARE(top->startColor(), QColor(7, 8, 9));
}

void TestShell::smallButtons_data()
{
    QTest::addColumn<QString>("name");
    // hint is compared with the tool tip. text is empty for icon-only buttons; btnVade is the one
    // row that also carries text. btnMusteriBilgi is hidden until a session opens.
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visibleBeforeSession");

    QTest::newRow("about") << "btnHakkinda" << "Zelkor Yazılım" << "" << true;
    QTest::newRow("remote") << "btnUzaktanYardim" << "Uzaktan Yardım" << "" << true;
    QTest::newRow("password") << "btnSifreDegistir" << "Şifre değiştir" << "" << true;
    QTest::newRow("watch") << "btnTakipListesiDenetle" << "Takip Listesi Denetle" << "" << true;
    QTest::newRow("keys") << "btnKisayolTuslari" << "Kısayol Tuşları" << "" << true;
    QTest::newRow("due") << "btnVade" << "Ortalama Vade Hesabı" << "Tüm Mesajları Göster" << true;
    QTest::newRow("customer") << "btnMusteriBilgi" << "Müşteri Bilgileri" << "" << false;
}

void TestShell::smallButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    QFETCH(bool, visibleBeforeSession);

    auto *button = m_window->findChild<QToolButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->isVisibleTo(m_window.get()), visibleBeforeSession);
    // Checked on every row: the group that the small buttons belong with must exist in the window.
    QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("grpTemsilci")));
}

void TestShell::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("ackCariSecim") << "ackCariSecim" << QStringList{"Ctrl+F1", "Ctrl+1"};
    QTest::newRow("actTemizle") << "actTemizle" << QStringList{"F3"};
    QTest::newRow("ackSepet") << "ackSepet" << QStringList{"Ctrl+S"};
    QTest::newRow("ackHizliArama") << "ackHizliArama" << QStringList{"Ctrl+F"};
    QTest::newRow("ackResim") << "ackResim" << QStringList{"Ctrl+R"};
    QTest::newRow("ackIskonto") << "ackIskonto" << QStringList{"F12"};
    QTest::newRow("ackSepetSecim") << "ackSepetSecim" << QStringList{"Ctrl+M"};
    QTest::newRow("ackTumSepetSecim") << "ackTumSepetSecim" << QStringList{"Ctrl+N"};
    QTest::newRow("ackMusteriSepetSecim") << "ackMusteriSepetSecim" << QStringList{"Ctrl+B"};
    QTest::newRow("ackCalculator") << "ackCalculator" << QStringList{"Ctrl+H"};
    QTest::newRow("actFooter") << "actFooter" << QStringList{"F11"};
    QTest::newRow("actMusteriBilgileri") << "actMusteriBilgileri" << QStringList{"Ctrl+X"};
    QTest::newRow("mmMuadilleriniGoster") << "mmMuadilleriniGoster" << QStringList{"Ctrl+D"};
    // actSepet must exist but carry no shortcut, unlike ackSepet which holds Ctrl+S. An empty list
    // is the expected shortcutTexts result for it.
    QTest::newRow("actSepet") << "actSepet" << QStringList{};
}

void TestShell::actions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, keys);

    auto *action = m_window->findChild<QAction *>(name);
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(shortcutTexts(action), keys);
    // QWidget::actions() lists only actions added to the window with addAction, so being a child
    // object alone would not pass.
    QVERIFY(m_window->actions().contains(action)); // the window's own keys
}

void TestShell::timers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("interval");

    // Intervals are in milliseconds: 3600000 is one hour, 405000 is 6 min 45 s, 360000 is 6 min,
    // 60000 is one minute, 65000 is 65 s, 30000 is 30 s and 18000 is 18 s.
    QTest::newRow("tmrTakipListesi") << "tmrTakipListesi" << 3600000;
    QTest::newRow("tmrReklam") << "tmrReklam" << 405000;
    QTest::newRow("tmrReklam2") << "tmrReklam2" << 360000;
    QTest::newRow("tmrSiparisOnay") << "tmrSiparisOnay" << 60000;
    QTest::newRow("TimerPos") << "TimerPos" << 65000;
    QTest::newRow("tmrYuruyenYazi") << "tmrYuruyenYazi" << 30000;
    QTest::newRow("tmrBanner") << "tmrBanner" << 18000;
    QTest::newRow("tmrFooter") << "tmrFooter" << 18000;
}

void TestShell::timers()
{
    QFETCH(QString, name);
    QFETCH(int, interval);

    auto *timer = m_window->findChild<QTimer *>(name);
    QVERIFY2(timer, qPrintable(name));
    QCOMPARE(timer->interval(), interval);
    // None of the timers may run right after construction. Each is started later by the window,
    // and starting them here would fire work without a session.
    QVERIFY(!timer->isActive());
    // The data module's keep-alive timer likewise.
    auto *kontrol = m_dm->findChild<QTimer *>(QStringLiteral("tmrKontrol"));
    QVERIFY(kontrol);
    QCOMPARE(kontrol->interval(), 60000);
    QVERIFY(!kontrol->isActive());
}

void TestShell::statusBar()
{
    QStatusBar *bar = m_window->findChild<QStatusBar *>(QStringLiteral("StBarMain"));
    QVERIFY(bar);
    QCOMPARE(m_window->statusBar(), bar);
    // Only direct children are counted, so labels nested inside other panel widgets do not change
    // the count of six. The list follows child order, which the index loop below treats as
    // left-to-right panel order.
    const QList<QLabel *> panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 6);
    const QStringList texts = {"Cari Kodu : ", "Müşteri Ünvanı : ", "Terminal No: ", "K1 : ",
                               "Tel: "};
    // The minimum widths are in pixels, in the same order as the captions above. The sixth panel
    // has neither a fixed caption nor a minimum width in this check.
    const int widths[] = {140, 380, 100, 80, 120};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(m_window->statusPanel(i), texts.at(i));
        QCOMPARE(panels.at(i)->minimumWidth(), widths[i]);
    }
    // A long value widens its panel instead of being cut off.
    m_window->resize(1400, 700);
    m_window->show();
    m_window->setStatusPanel(0, QStringLiteral("Cari Kodu : 120.34.001.ŞUBE-0001"));
    // The value is measured in the label's own font. The check that follows requires it to be
    // wider than the 140-pixel minimum, so the widening is really exercised.
    const int textWidth = panels.at(0)->fontMetrics().horizontalAdvance(m_window->statusPanel(0));
    QVERIFY(textWidth > widths[0]);
    // QTRY_VERIFY waits because the relayout after a text change happens in a later pass of the
    // event loop, not inside setStatusPanel.
    QTRY_VERIFY(panels.at(0)->width() >= textWidth);
    QVERIFY(!m_window->statusPanel(5).isEmpty()); // the support line until PRG_BILGI
    m_window->setStatusPanel(5, QStringLiteral("Bilgi"));
    QCOMPARE(m_window->statusPanel(5), QStringLiteral("Bilgi"));
}

void TestShell::pageButtonsShowTheirPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");

    // Maps each tool button to the top-level page it shows. The row tags are the visible captions;
    // btnTaccat opens tabTeccat, the catalogue site.
    QTest::newRow("Sepet") << "btnSepet" << "tabSepet";
    QTest::newRow("Sipariş") << "btnSiparis" << "tabSiparis";
    QTest::newRow("Stok") << "btnStok" << "tabStok";
    QTest::newRow("Kampanya") << "btnKampanya" << "tabKampanya";
    QTest::newRow("Katalog sitesi") << "btnTaccat" << "tabTeccat";
    QTest::newRow("Finans") << "btnFinans" << "tabFinans";
    QTest::newRow("Sanal Pos") << "btnSanalPos" << "tabSanalPOS";
    QTest::newRow("Kataloglar") << "btnKatalog" << "tabKatalog";
    QTest::newRow("Oem Fiyatlar") << "btnOemFiyatlar" << "TabOemFiyatlar";
    QTest::newRow("Plasiyer") << "btnPlasiyer" << "tabPlasiyer";
    QTest::newRow("Satış Destek") << "btnSatisDestek" << "tabSatisDestek";
    QTest::newRow("İade") << "btnIade" << "TabIade";
    QTest::newRow("Arama") << "btnArama" << "tabArama";
}

void TestShell::pageButtonsShowTheirPages()
{
    QFETCH(QString, button);
    QFETCH(QString, page);

    // Catches the address that the catalogue-site button opens, so that row loads nothing.
    RecordingOpener opener;
    // Every row first moves away to tabSepet, except the row that targets tabSepet, which starts
    // from the default tabArama. Each click therefore causes a real page change.
    if (page != QLatin1String("tabSepet"))
        m_window->showPage(QStringLiteral("tabSepet"));
    // The spy is created after the preliminary switch, so exactly one pageShown from the click is
    // expected, and its first argument must be the target page.
    QSignalSpy shown(m_window.get(), &TfrmListeMain::pageShown);
    GradientToolButton *b = m_window->toolButton(button);
    // Several buttons are hidden until a session opens, so each one is shown before it is clicked.
    b->show();
    b->click();
    QCOMPARE(m_window->currentPageName(), page);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).value<QWidget *>()->objectName(), page);
}

void TestShell::oneRadioGroupExceptIade()
{
    GradientToolButton *arama = m_window->toolButton(QStringLiteral("btnArama"));
    GradientToolButton *sepet = m_window->toolButton(QStringLiteral("btnSepet"));
    GradientToolButton *iade = m_window->toolButton(QStringLiteral("btnIade"));
    // Clicking a checkable button presses it and releases the previously pressed one, as an
    // exclusive group does.
    sepet->click();
    QVERIFY(sepet->isChecked());
    QVERIFY(!arama->isChecked());
    iade->show();
    // btnIade shows its page but is not checkable, so it never becomes pressed and leaves the
    // group's pressed button alone.
    iade->click();
    QCOMPARE(m_window->currentPageName(), QStringLiteral("TabIade"));
    QVERIFY(!iade->isChecked());
    QVERIFY(sepet->isChecked()); // the group's pressed button stays down
    // btnIstekSikayet is a checkable group member, so pressing it releases btnSepet.
    m_window->toolButton(QStringLiteral("btnIstekSikayet"))->click();
    QVERIFY(!sepet->isChecked());
}

void TestShell::ackSepetShowsBasket()
{
    // The shortcut action has the same effect as the tool button, including moving the pressed
    // state from btnArama to btnSepet.
    m_window->action(QStringLiteral("ackSepet"))->trigger();
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabSepet"));
    QVERIFY(m_window->toolButton(QStringLiteral("btnSepet"))->isChecked());
    QVERIFY(!m_window->toolButton(QStringLiteral("btnArama"))->isChecked());
}

void TestShell::finansSelectsStatementOrBankAccounts()
{
    QTabWidget *finance = m_window->pageControl(QStringLiteral("pgcFinans"));
    QSignalSpy entered(m_window.get(), &TfrmListeMain::finansGirisi);
    QSignalSpy subPageShown(finance, &QTabWidget::currentChanged);
    // Starts the finance tab widget on another sub-page, so that entering Finans has to switch
    // tabs.
    finance->setCurrentWidget(m_window->page(QStringLiteral("tabBABS")));
    // Drops the signal caused by the setup switch, so the counts below come only from the button
    // clicks.
    subPageShown.clear();

    m_window->toolButton(QStringLiteral("btnFinans"))->click();
    // finansGirisi fires once per click, and entering selects tabCariHareket with a single
    // currentChanged.
    QCOMPARE(entered.size(), 1);
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabFinans"));
    QCOMPARE(finance->currentWidget()->objectName(), QStringLiteral("tabCariHareket"));
    QCOMPARE(subPageShown.size(), 1);

    // Pressed again on the same sub-page: its show handler runs again.
    m_window->toolButton(QStringLiteral("btnFinans"))->click();
    // QTabWidget emits no currentChanged when the same tab is set again, so the second count shows
    // that the window does more than reselect the tab that is already current.
    QCOMPARE(subPageShown.size(), 2);

    // Without the statement page, the bank accounts.
    finance->setTabVisible(finance->indexOf(m_window->page(QStringLiteral("tabCariHareket"))),
                           false);
    m_window->toolButton(QStringLiteral("btnFinans"))->click();
    QCOMPARE(finance->currentWidget()->objectName(), QStringLiteral("tabBankaHesaplari"));
}

void TestShell::sanalPosEndsOnTransactionPage()
{
    QTabWidget *pos = m_window->pageControl(QStringLiteral("pgcSanalPos"));
    // Starts on the receipts tab so that the path taken by the click can be recorded from a known
    // point.
    pos->setCurrentWidget(m_window->page(QStringLiteral("tabPosMakbuz")));
    QStringList visited;
    connect(pos, &QTabWidget::currentChanged, this,
            [&](int index) { visited << pos->widget(index)->objectName(); });
    m_window->toolButton(QStringLiteral("btnSanalPos"))->show();
    m_window->toolButton(QStringLiteral("btnSanalPos"))->click();
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabSanalPOS"));
    // The click passes through the announcement tab and ends on the transaction tab, in that
    // order, with exactly two switches recorded.
    QCOMPARE(visited, QStringList({"tabSanalPosDuyuru", "tabSanalPosIslem"}));
}

void TestShell::showPageSelectsSubPage()
{
    // A sub-page name brings up its parent page and selects the sub-page in its tab widget.
    m_window->showPage(QStringLiteral("tab_SiparisBakiye"));
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabSiparis"));
    QCOMPARE(m_window->pageControl(QStringLiteral("pgcSiparis"))->currentWidget()->objectName(),
             QStringLiteral("tab_SiparisBakiye"));
    // An unknown name is ignored, and the current page stays tabSiparis.
    m_window->showPage(QStringLiteral("noSuchPage"));
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabSiparis"));
}

void TestShell::setPageContentReplacesEmptyState()
{
    auto *page = qobject_cast<ShellPage *>(m_window->page(QStringLiteral("tabSepet")));
    QVERIFY(page);
    // A page starts in its empty state. setPageContent is static, adopts the widget as a child of
    // the page and clears that state.
    QVERIFY(page->isEmpty());
    auto *content = new QLabel(QStringLiteral("sepet"));
    TfrmListeMain::setPageContent(page, content);
    QVERIFY(!page->isEmpty());
    QCOMPARE(content->parentWidget(), page);
}

void TestShell::activeTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");

    // seconds is the counter and minutes is the whole number of minutes with the remainder
    // dropped. For example, 3725 s is 1 h 2 min 5 s, giving 62 minutes and "01:02:05". Hours do
    // not wrap at 24: 93661 s gives 1561 minutes and "26:01:01".
    QTest::newRow("zero") << 0 << 0 << "00:00:00";
    QTest::newRow("seconds dropped") << 59 << 0 << "00:00:59";
    QTest::newRow("one hour two minutes") << 3725 << 62 << "01:02:05";
    QTest::newRow("long day") << 26 * 3600 + 61 << 26 * 60 + 1 << "26:01:01";
}

void TestShell::activeTime()
{
    QFETCH(int, seconds);
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(TfrmListeMain::aktifSureDakika(seconds), minutes);
    QCOMPARE(TfrmListeMain::aktifSureMetni(seconds), text);
}

void TestShell::activeTimerRunsOnlyWhileActive()
{
    QTimer *tmrAktif = m_window->timer(QStringLiteral("tmrAktif"));
    QVERIFY(tmrAktif);
    // The counter timer is idle until ActivePrg. ActivePrg sets AppActive and starts it, and
    // DeactivePrg clears AppActive and stops it.
    QVERIFY(!tmrAktif->isActive());
    m_window->ActivePrg();
    QVERIFY(m_window->session().AppActive);
    QVERIFY(tmrAktif->isActive());
    // Waits up to five seconds in real time for the counter to reach one second, which proves the
    // running timer advances it.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->aktifSureSaniye() >= 1, 5000);
    m_window->DeactivePrg();
    QVERIFY(!m_window->session().AppActive);
    QVERIFY(!tmrAktif->isActive());
    auto *label = m_window->findChild<QLabel *>(QStringLiteral("lblAktifSure"));
    // After stopping, the label shows the same text that aktifSureMetni() returns for the current
    // count.
    QCOMPARE(label->text(), m_window->aktifSureMetni());
}

void TestShell::dimmingBehindModalWindows_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("translucent"); // the desktop draws translucent windows
    QTest::addColumn<bool>("dimming");
    // Dimming happens only when EKRAN_KARARTMA is on and the desktop draws translucent windows.
    // Either condition being false leaves the background hidden.
    QTest::newRow("EKRAN_KARARTMA on") << true << true << true;
    QTest::newRow("EKRAN_KARARTMA off") << false << true << false;
    // An X11 desktop without a compositor would draw the window opaque black over everything.
    QTest::newRow("EKRAN_KARARTMA on, no compositor") << true << false << false;
}

void TestShell::dimmingBehindModalWindows()
{
    QFETCH(bool, setting);
    QFETCH(bool, translucent);
    QFETCH(bool, dimming);
    // Replaces the translucency check with the row's value. The scope guard puts back an empty
    // function on every exit, including the early return after a failed comparison, so later tests
    // are not affected.
    TFormArkaplan::setSaydamlikDenetimi([translucent] { return translucent; });
    const auto restore = qScopeGuard([] { TFormArkaplan::setSaydamlikDenetimi({}); });
    m_window->properties().EkrarKarartma = setting;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Installed after the window has been exposed, so the dialog below runs with the hooks in
    // place.
    m_window->installModalHooks();

    bool dimmedDuringDialog = false;
    QDialog dialog(m_window.get());
    // A zero-delay single shot runs inside dialog.exec()'s event loop, so it samples the
    // background's visibility while the modal dialog is open and then closes it. Using the dialog
    // as context drops the call if the dialog is already gone.
    QTimer::singleShot(0, &dialog, [&] {
        dimmedDuringDialog = m_window->formArkaplan()->isVisible();
        dialog.accept();
    });
    dialog.exec();
    QCOMPARE(dimmedDuringDialog, dimming);
    // Once the dialog has ended, the background is hidden again in every row.
    QVERIFY(!m_window->formArkaplan()->isVisible());
    if (dimming) {
        // The background opacity is 100 out of 255, about 0.39, and the window has no frame.
        QCOMPARE(m_window->formArkaplan()->windowOpacity(), 100 / 255.0);
        QVERIFY(m_window->formArkaplan()->windowFlags() & Qt::FramelessWindowHint);
    }
}

QWidget *TestShell::tableOnPage(const QString &pageName, int rows, QTableView **view)
{
    // The model is parented to the window, so it is deleted with the window in cleanup. Only
    // column 0 is filled, with the row number.
    auto *model = new QStandardItemModel(rows, 2, m_window.get());
    for (int r = 0; r < rows; ++r)
        model->setItem(r, 0, new QStandardItem(QString::number(r)));
    auto *table = new QTableView;
    table->setObjectName(QStringLiteral("grdDeneme"));
    table->setModel(model);
    // With per-item scrolling the vertical scroll bar value counts rows, so a value of 1 means the
    // view moved by exactly one row.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    TfrmListeMain::setPageContent(m_window->page(pageName), table);
    *view = table;
    // The viewport is returned because wheel events are delivered to it and not to the view
    // itself.
    return table->viewport();
}

void TestShell::wheelScrollsTableViewsByOneStep()
{
    QTableView *view = nullptr;
    QWidget *viewport = tableOnPage(QStringLiteral("tabSepet"), 200, &view);
    // The window is shown at 900 by 600 so that 200 rows overflow the viewport and the scroll bar
    // has a range.
    m_window->resize(900, 600);
    m_window->show();
    m_window->showPage(QStringLiteral("tabSepet"));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QScrollBar *bar = view->verticalScrollBar();
    QCOMPARE(bar->value(), 0);

    const QPointF at(10, 10);
    // Sends one wheel notch of angle delta ±120 straight to the viewport; a negative value scrolls
    // down. It returns whether the event was accepted, which must be true for the table.
    auto wheel = [&](int delta) {
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };
    QVERIFY(wheel(-120));
    // With Qt's default of three lines per notch, the value would be 3 here.
    QCOMPARE(bar->value(), 1); // one row, not the platform's three
    QVERIFY(wheel(-120));
    QCOMPARE(bar->value(), 2);
    // A positive notch moves back up by one row, from 2 to 1.
    QVERIFY(wheel(120));
    QCOMPARE(bar->value(), 1);

    // Other controls keep their own handling.
    auto *other = new QLabel(QStringLiteral("x"));
    TfrmListeMain::setPageContent(m_window->page(QStringLiteral("tabStok")), other);
    QWheelEvent event(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // For a widget that is not a table view, FormMouseWheel returns false and leaves the event to
    // that widget.
    QVERIFY(!m_window->FormMouseWheel(other, &event));
}

void TestShell::catalogueListFromProcedure()
{
    // Registers a procedure that returns two catalogues: the first address has no scheme and the
    // second already carries https.
    server::install().procedures().addSql(
        QStringLiteral("ap_KatalogListesi"),
        QStringLiteral("-- Test catalogues\n"
                       "SELECT 'Fren Kataloğu' AS katalogisim,"
                       " 'www.ornek.com/fren' AS katalogadres\n"
                       "UNION ALL SELECT 'Filtre', 'https://ornek.com/filtre';\n"));
    RecordingOpener opener;
    // Opening the company is needed before the catalogue list can be read, and it must succeed
    // with these arguments.
    QVERIFY(m_dm->SirketAc(QStringLiteral("K42"), 2));
    m_window->toolButton(QStringLiteral("btnKatalog"))->click();
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabKatalog"));
    QStandardItemModel *model = m_window->katalogSayfasi()->model();
    QCOMPARE(model->rowCount(), 2);
    // The grid shows one titled column of names. The address column, index 1, is kept in the model
    // but hidden.
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Katalog Adresleri"));
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("Fren Kataloğu"));
    QVERIFY(m_window->katalogSayfasi()->grid()->isColumnHidden(1));

    m_window->katalogSayfasi()->openRow(0);
    m_window->katalogSayfasi()->openRow(1);
    QCOMPARE(opener.opened, QList<QUrl>({QUrl(QStringLiteral("http://www.ornek.com/fren")),
                                         QUrl(QStringLiteral("https://ornek.com/filtre"))}));
    QCOMPARE(m_window->katalogSayfasi()->browser()->address(),
             QUrl(QStringLiteral("https://ornek.com/filtre")));
}

void TestShell::catalogueListWithoutProcedure()
{
    WithoutCatalogueHost host(&server::install());
    // Swaps in the host that lacks the catalogue procedure for the company opening and the click.
    // The shared host is put back before the checks, so it is restored before the stack-local host
    // goes away.
    db::setEmbeddedHost(&host);
    RecordingPresenter presenter;
    QVERIFY(m_dm->SirketAc(QStringLiteral("K42"), 2));
    m_window->toolButton(QStringLiteral("btnKatalog"))->click();
    db::setEmbeddedHost(&server::install());
    QCOMPARE(m_window->currentPageName(), QStringLiteral("tabKatalog"));
    // The missing procedure gives an empty list and no message. A label shown on the grid's
    // viewport takes the place of the rows.
    QCOMPARE(m_window->katalogSayfasi()->model()->rowCount(), 0);
    QVERIFY(presenter.messages().isEmpty());
    auto *note = m_window->katalogSayfasi()->grid()->viewport()->findChild<QLabel *>();
    QVERIFY(note && note->isVisibleTo(m_window->katalogSayfasi()));
    // The connection must still be open, because the Unsupported failure must not be handled like
    // a lost connection.
    QVERIFY(m_dm->dbSirket().isOpen()); // not taken for a lost connection
}

void TestShell::catalogueSiteLoadsOnceAndReloads()
{
    RecordingOpener opener;
    m_window->session().Ayar->katalogAdresi = QStringLiteral("katalog.ornek.com");
    GradientToolButton *button = m_window->toolButton(QStringLiteral("btnTaccat"));
    button->show();
    button->click();
    WebBrowser *browser = m_window->teccatSayfasi()->browser();
    QCOMPARE(opener.opened, QList<QUrl>({QUrl(QStringLiteral("http://katalog.ornek.com"))}));
    // A tag of 1 on the browser marks that the page has been loaded.
    QCOMPARE(browser->tag(), 1);

    m_window->toolButton(QStringLiteral("btnArama"))->click();
    button->click();
    // Switching away and back does not open the address again.
    QCOMPARE(opener.opened.size(), 1); // later shows keep the page

    auto *reload = m_window->findChild<QPushButton *>(QStringLiteral("btnTeccatYenile"));
    QVERIFY(reload);
    QCOMPARE(reload->text(), QStringLiteral("Sayfayı Yenile"));
    // The reload button opens the address again, bringing the count to two.
    reload->click();
    QCOMPARE(opener.opened.size(), 2);
}

void TestShell::preferencesRestoredAndSaved()
{
    // The order-approval check boxes come with their page; stand-ins here.
    auto addBoxes = [](TfrmListeMain *window) {
        // Builds three checked boxes on tabSiparisOnay. The same builder runs for both windows, so
        // the restore can find the boxes by object name.
        auto *holder = new QWidget;
        auto *layout = new QHBoxLayout(holder);
        for (const char *name : {"chkKilit", "chkMesaj", "chkSes"}) {
            auto *box = new QCheckBox(holder);
            box->setObjectName(QLatin1String(name));
            box->setChecked(true);
            layout->addWidget(box);
        }
        TfrmListeMain::setPageContent(window->page(QStringLiteral("tabSiparisOnay")), holder);
    };
    addBoxes(m_window.get());
    m_window->findChild<QCheckBox *>(QStringLiteral("chkMesaj"))->setChecked(false);
    QTableView *grid = m_window->katalogSayfasi()->grid();
    // Turning off last-section stretch keeps the header from overriding the 333-pixel width before
    // it is saved.
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setColumnWidth(0, 333);
    // Closing and then destroying the window stores its preferences. Because init cleared the
    // settings store, whatever the second window reads comes only from this close.
    m_window->close();
    m_window.reset();

    m_window = std::make_unique<TfrmListeMain>(m_dir.path());
    // The boxes must exist before restore() runs, since restore can only set widgets that are
    // already there.
    addBoxes(m_window.get());
    m_window->uiStore()->restore(m_window.get());
    QCOMPARE(m_window->findChild<QCheckBox *>(QStringLiteral("chkKilit"))->isChecked(), true);
    QCOMPARE(m_window->findChild<QCheckBox *>(QStringLiteral("chkMesaj"))->isChecked(), false);
    QCOMPARE(m_window->findChild<QCheckBox *>(QStringLiteral("chkSes"))->isChecked(), true);
    // The catalogue list exists at creation: its widths come back with the window.
    QCOMPARE(m_window->katalogSayfasi()->grid()->columnWidth(0), 333);
}

void TestShell::closeWithoutSessionAsksNothing()
{
    // The presenter records any message the window shows. With no open session, closing must
    // succeed with nothing recorded.
    RecordingPresenter presenter;
    m_window->show();
    QVERIFY(m_window->close());
    QVERIFY(presenter.messages().isEmpty());
}

void TestShell::closeWithSessionAsks()
{
    RecordingPresenter presenter;
    m_window->session().SessionOpen = true;
    m_window->show();
    // Queues answers for the two close attempts: the first question is answered no, so the close
    // is refused and the window stays visible, and the second is answered yes.
    presenter.answer({false, true});
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->close());
    QCOMPARE(presenter.texts(), QStringList({"Programdan çıkılacak eminmisiniz?.",
                                             "Programdan çıkılacak eminmisiniz?."}));
}

void TestShell::lostConnectionClosesWithoutQuestion()
{
    RecordingPresenter presenter;
    m_window->session().SessionOpen = true;
    m_window->show();
    // The reconnect test failed: it cleared SessionOpen and told the data module's listeners.
    m_window->session().SessionOpen = false;
    QSignalSpy ended(m_window.get(), &TfrmListeMain::programSonlandi);
    // Emitted by hand from the test. The window must hide, show no message and report
    // programSonlandi once.
    emit m_dm->baglantiKoptu();
    QVERIFY(!m_window->isVisible());
    QVERIFY(presenter.messages().isEmpty());
    QCOMPARE(ended.size(), 1);
}

void TestShell::lostConnectionErrorStartsReconnect()
{
    RecordingPresenter presenter;
    QVERIFY(m_dm->SirketAc(QStringLiteral("K42"), 2));
    // A plain runtime error whose message contains this socket text is handled as a lost
    // connection. The window reconnects without showing anything, and the company connection ends
    // up open. The second argument names where the error came from.
    m_window->handleException(
        std::make_exception_ptr(std::runtime_error("Read failed: Socket Error # 10054")),
        QStringLiteral("btnArama"));
    QVERIFY(presenter.messages().isEmpty()); // reconnected silently, no error window
    QVERIFY(m_dm->dbSirket().isOpen());
}

void TestShell::otherErrorsAreShown()
{
    RecordingPresenter presenter;
    QStringList captured;
    // Any other error is shown once with its own text and kind 1.
    m_window->handleException(std::make_exception_ptr(std::runtime_error("bozuk veri")),
                              QStringLiteral("btnArama"));
    QCOMPARE(presenter.messages().size(), 1);
    QCOMPARE(presenter.last().text, QStringLiteral("bozuk veri"));
    QCOMPARE(presenter.last().kind, 1);

    // After a capture is set, errors go to it with their source name and no longer reach the
    // presenter, so the message count stays at one.
    m_window->setErrorCapture([&](std::exception_ptr, const QString &source) {
        captured << source;
    });
    m_window->handleException(std::make_exception_ptr(std::runtime_error("x")),
                              QStringLiteral("grdArama"));
    QCOMPARE(captured, QStringList({"grdArama"}));
    QCOMPARE(presenter.messages().size(), 1);
}

void TestShell::unreachableDatabaseEndsProgram()
{
    // Own copies of the databases: this test takes the order database away.
    QTemporaryDir dir;
    // Uses its own copies of the databases, because the order database file is renamed below.
    const db::ConnectionSettings files =
        server::createDatabases(dir.filePath(QStringLiteral("v")));
    QSettings ini(dir.filePath(QStringLiteral("Ayarlar.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Connect/Engine"), QStringLiteral("Embedded"));
    ini.setValue(QStringLiteral("Connect/OrderDatabase"), files.orderDatabaseFile);
    ini.setValue(QStringLiteral("Connect/ErpDatabase"), files.erpDatabaseFile);
    ini.sync();
    // Drops the fixture's window and data module before building new ones on the new directory.
    // The framework's cleanup after the test then resets them again.
    cleanup();
    m_window = std::make_unique<TfrmListeMain>(dir.path());
    m_dm = std::make_unique<TDataListeModul>(m_window->session());
    m_window->setDataModule(m_dm.get());

    RecordingPresenter presenter;
    QVERIFY(m_dm->SirketAc(QStringLiteral("K42"), 2));
    m_window->session().SessionOpen = true;
    m_window->show();
    QSignalSpy ended(m_window.get(), &TfrmListeMain::programSonlandi);
    // Renaming the order database makes the reconnect attempt started by the lost-connection error
    // fail.
    QVERIFY(QFile::rename(files.orderDatabaseFile, dir.filePath(QStringLiteral("tasindi.db"))));

    // A query fails with a lost connection; the hook runs the reconnect test, which fails.
    m_window->handleException(std::make_exception_ptr(db::DbError(
                                  QStringLiteral("disk I/O error"),
                                  db::DbError::Kind::LostConnection)),
                              QStringLiteral("grdArama"));
    // A failed reconnect shows exactly this one message. It then closes the window without the
    // exit question, clears SessionOpen and emits programSonlandi once.
    QCOMPARE(presenter.texts(),
             QStringList({"Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"}));
    QVERIFY(!m_window->isVisible()); // closed, and without "Programdan çıkılacak eminmisiniz?."
    QVERIFY(!m_window->session().SessionOpen);
    QCOMPARE(ended.size(), 1);

    // Another failing operation on the way out tells nobody again.
    m_window->handleException(std::make_exception_ptr(db::DbError(
                                  QStringLiteral("disk I/O error"),
                                  db::DbError::Kind::LostConnection)),
                              QStringLiteral("grdArama"));
    // A second lost-connection error while closing adds no message.
    QCOMPARE(presenter.messages().size(), 1);
}

void TestShell::bannerArrowsFollowResize()
{
    auto *strip = new QWidget;
    // The banner strip is 800 pixels wide and holds a 345-pixel left banner and two arrows. The
    // footer is 1000 pixels wide. FormResize finds these pieces inside the pages by their object
    // names.
    strip->setFixedSize(800, 152);
    auto *left = new QWidget(strip);
    left->setObjectName(QStringLiteral("imgLeftBanner"));
    left->setGeometry(0, 0, 345, 152);
    auto *next = new QWidget(strip);
    next->setObjectName(QStringLiteral("btnNext"));
    next->setGeometry(10, 60, 20, 20);
    auto *prior = new QWidget(strip);
    prior->setObjectName(QStringLiteral("btnPrior"));
    prior->setGeometry(10, 60, 20, 20);
    auto *footer = new QWidget;
    footer->setFixedSize(1000, 54);
    auto *footerImage = new QWidget(footer);
    footerImage->setObjectName(QStringLiteral("imgFooter"));
    footerImage->setGeometry(0, 0, 1000, 54);
    auto *footerNext = new QWidget(footer);
    footerNext->setObjectName(QStringLiteral("btnFooterNext"));
    auto *footerPrior = new QWidget(footer);
    footerPrior->setObjectName(QStringLiteral("btnFooterPrior"));
    TfrmListeMain::setPageContent(m_window->page(QStringLiteral("tabStokListesi")), strip);
    TfrmListeMain::setPageContent(m_window->page(QStringLiteral("tabSepet")), footer);

    m_window->FormResize();
    // The arrows are placed from the strip's right edge: next at 800 − 40 = 760 and prior 24
    // pixels left of it at 736, with y kept at 60. The footer follows the same rule: 1000 − 40 =
    // 960 and 936.
    QCOMPARE(next->x(), 760);
    QCOMPARE(prior->x(), 736);
    QCOMPARE(next->y(), 60);
    QCOMPARE(footerNext->x(), 960);
    QCOMPARE(footerPrior->x(), 936);

    // A narrow left banner leaves the arrows where they are.
    left->resize(200, 152);
    next->move(5, 60);
    // With the left banner narrowed to 200, FormResize leaves the arrow where it was moved, at x =
    // 5.
    m_window->FormResize();
    QCOMPARE(next->x(), 5);
}

// Creates the application object and runs every private slot, with init and cleanup around each.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
