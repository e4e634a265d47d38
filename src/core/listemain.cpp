/*
 * Runs the main shell window. It creates the session's objects, wires the tool-bar buttons to
 * pages or handlers, and defers the rest of start-up until the window is first on screen. Optional
 * feature callbacks in m_features are called at set points and skipped when empty. ProgramClose,
 * guarded by m_closing, runs once: it stops the session service, closes the open database, stops
 * the timers and saves the UI state. Window-wide behaviour comes from an application event filter
 * for wheel scrolling, focus tracking for editor colours and, after installModalHooks, dimming
 * while modal dialogs block the window.
 */
#include "listemain.h"

#include "checkprevious.h"
#include "datalistemodul.h"
#include "formarkaplan.h"
#include "hatakontrol.h"
#include "katalogsayfasi.h"
#include "shellwidgets.h"
#include "uistore.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/popupmessage.h"
#include "platform/web/webbrowser.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>

#include <cfenv>

static void initShellResources()
{
    // Registers the shell resources before setupFrame and FormCreate, so icons loaded from them
    // resolve.
    Q_INIT_RESOURCE(shell);
}

TfrmListeMain::TfrmListeMain(const QString &programDir, QWidget *parent)
    : TfrmListeMain(programDir, SessionFeatures(), parent)
{
}

TfrmListeMain::TfrmListeMain(const QString &programDir, SessionFeatures features,
                             QWidget *parent)
    : QMainWindow(parent)
    , m_features(std::move(features))
    , m_customerPicker(std::make_unique<CariSecimPicker>())
{
    initShellResources();
    setObjectName(QStringLiteral("frmListeMain"));
    setupFrame();
    // Made before FormCreate, which reads it for the build's UI store.
    m_session.Properties = std::make_unique<TProperties>(programDir);
    FormCreate();
}

TfrmListeMain::~TfrmListeMain()
{
    // The application-wide filter goes first, so no wheel event reaches a window being destroyed.
    // ProgramClose does nothing if a close already ran it.
    qApp->removeEventFilter(this);
    ProgramClose();
}

void TfrmListeMain::FormCreate()
{
    setWindowTitle(QStringLiteral("Orvendo"));
    setWindowIcon(shellIcon(QStringLiteral("logo")));
    if (m_features.AramaGecmisiSifirla)
        m_features.AramaGecmisiSifirla(*this);

    // Appearance of the build and the user's stored preferences.
    applyAppearance();
    // The stored UI state is chosen per build and restored onto this window before the page
    // buttons are wired.
    m_uiStore = TUiStore::forBuild(m_session.Properties->FCompanyBr);
    m_uiStore->restore(this);

    if (m_features.GuncellemeAyarla)
        m_features.GuncellemeAyarla(*this);
    GridYerellestirme();

    // Hooks: the active-time counter follows the application's activation; mouse wheels over
    // table views scroll by one step.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // ActivePrg and DeactivePrg also set m_session.AppActive, so that flag follows the
                // same state.
                if (state == Qt::ApplicationActive)
                    ActivePrg();
                else
                    DeactivePrg();
            });
    // A filter on qApp sees every widget's events; eventFilter narrows them to wheel events inside
    // this window.
    qApp->installEventFilter(this);
    // The focused editor shows the build's focus colour.
    connect(qApp, &QApplication::focusChanged, this, &TfrmListeMain::markFocusedEditor);

    m_session.ProgramUser = std::make_unique<TProgramUser>();
    m_session.StokBilgi = std::make_unique<TStokBilgi>();
    m_session.Ayar = std::make_unique<TAyar>();
    if (m_features.RaporKolonlariHazirla)
        m_features.RaporKolonlariHazirla(*this);

    // Page buttons.
    const QStringList plainPages = {QStringLiteral("Arama"), QStringLiteral("Sepet"),
                                    QStringLiteral("Siparis"), QStringLiteral("Stok"),
                                    QStringLiteral("Kampanya"), QStringLiteral("Plasiyer"),
                                    QStringLiteral("SatisDestek")};
    // Each stem maps button btnX to page tabX; for example Arama shows tabArama. The stem is
    // captured by value because the list is gone by the time of the click.
    for (const QString &stem : plainPages) {
        connect(toolButton(QStringLiteral("btn") + stem), &QAbstractButton::clicked, this,
                [this, stem] { showPage(QStringLiteral("tab") + stem); });
    }
    // TabIade has a capital T, so the loop's tab prefix cannot produce it.
    connect(toolButton(QStringLiteral("btnIade")), &QAbstractButton::clicked, this,
            [this] { showPage(QStringLiteral("TabIade")); });
    connect(toolButton(QStringLiteral("btnFinans")), &QAbstractButton::clicked, this,
            &TfrmListeMain::btnFinansClick);
    connect(toolButton(QStringLiteral("btnSanalPos")), &QAbstractButton::clicked, this,
            &TfrmListeMain::btnSanalPosClick);
    connect(toolButton(QStringLiteral("btnKatalog")), &QAbstractButton::clicked, this,
            &TfrmListeMain::btnKatalogClick);
    connect(toolButton(QStringLiteral("btnTaccat")), &QAbstractButton::clicked, this,
            &TfrmListeMain::btnTaccatClick);
    connect(toolButton(QStringLiteral("btnOemFiyatlar")), &QAbstractButton::clicked, this,
            &TfrmListeMain::btnOemFiyatlarClick);
    connect(toolButton(QStringLiteral("btnIstekSikayet")), &QAbstractButton::clicked, this,
            &TfrmListeMain::istekSikayetIstendi);
    connect(action(QStringLiteral("ackCariSecim")), &QAction::triggered, this,
            &TfrmListeMain::CariSecim);
    // The desktop alerts belong to this window; a click on one opens the order approval list.
    setPopupMessageOwner(this, [this] {
        // The page is shown directly, and btnSatisDestek is only checked. setChecked emits no
        // clicked signal, so the button's own handler, which would show tabSatisDestek, does not
        // run.
        showPage(QStringLiteral("tabSiparisOnay"));
        pressButton(QStringLiteral("btnSatisDestek"));
    });
    // The password button may be absent, hence the lookup. A click does nothing while no session
    // is open.
    if (auto *sifre = findChild<QAbstractButton *>(QStringLiteral("btnSifreDegistir"))) {
        connect(sifre, &QAbstractButton::clicked, this, [this] {
            if (m_session.SessionOpen && m_features.SifreDegistir)
                m_features.SifreDegistir(*this, false);
        });
    }
}

void TfrmListeMain::GridYerellestirme()
{
    // Qt's own Turkish texts stand for the grid controls' translation file; loaded once for the
    // process. A failure is told and the start goes on with the built-in texts.
    static bool attempted = false;
    // The static flag makes this run once per process, even across several windows. A failed load
    // is not retried.
    if (attempted)
        return;
    attempted = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(qApp);
    // The translator is parented to qApp, so once installed it lives as long as the application.
    // On failure it is deleted here instead.
    if (!translator->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        ShowUyari(QStringLiteral("Hata : ")
                      + QStringLiteral("qtbase_tr.qm okunamadı (%1)").arg(folder),
                  1);
        return;
    }
    QCoreApplication::installTranslator(translator);
}

void TfrmListeMain::setDataModule(TDataListeModul *dataModule)
{
    m_session.DataListeModul = dataModule;
    if (!dataModule)
        return;
    // The connection could not be reopened: the session is over.
    connect(dataModule, &TDataListeModul::baglantiKoptu, this, &TfrmListeMain::ProgramiSonlandir);
}

void TfrmListeMain::setCustomerPicker(std::unique_ptr<CustomerPicker> picker)
{
    // A null picker is ignored, so the CariSecimPicker made in the constructor stays.
    if (picker)
        m_customerPicker = std::move(picker);
}

void TfrmListeMain::setErrorCapture(ErrorCapture capture)
{
    m_errorCapture = std::move(capture);
}

void TfrmListeMain::handleException(std::exception_ptr error, const QString &source)
{
    // An installed capture receives every error and skips all handling below.
    if (m_errorCapture) {
        m_errorCapture(error, source);
        return;
    }
    if (HataKontrol(error)) {
        // Not logged, no error window: the reconnect test decides.
        if (TDataListeModul *dm = dataModule())
            dm->BaglantiKontrol();
        return;
    }
    // Other errors are rethrown locally only to read their message. A std::exception gives its
    // what() text, and anything else gives a generic message, both shown through ShowUyari.
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
    ShowUyari(text, 1);
}

void TfrmListeMain::setInstanceGuard(CheckPrevious *guard)
{
    if (guard)
        connect(guard, &CheckPrevious::activationRequested, this, &TfrmListeMain::bringToFront);
}

void TfrmListeMain::bringToFront()
{
    // Clearing only the minimized bit leaves the other state bits, such as maximized, in place.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// --- Start and close ------------------------------------------------------------------------

void TfrmListeMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show starts the start-up sequence; later shows only run the base handler.
    if (m_shown)
        return;
    m_shown = true;
    // The start-up runs once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        emit firstShown();
        FormShow();
    });
}

void TfrmListeMain::closeEvent(QCloseEvent *event)
{
    // Once ProgramClose has set m_closing, any later close is accepted without calling
    // FormCloseQuery.
    if (!m_closing && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    ProgramClose();
    event->accept();
}

void TfrmListeMain::ProgramClose()
{
    if (m_closing)
        return;
    m_closing = true;
    // Steps run in this order: session service, database, timers, dimming window, then the UI
    // state. The state is saved while the widgets still exist, even when the destructor calls
    // this.
    if (TDataListeModul *dm = dataModule()) {
        dm->stopSessionService();
        if (dm->dbSirket().isOpen())
            dm->dbSirket().close();
    }
    for (QTimer *timer : std::as_const(m_timers))
        timer->stop();
    if (m_arkaplan)
        m_arkaplan->hide();
    if (m_uiStore)
        m_uiStore->save(this);
}

void TfrmListeMain::ProgramiSonlandir()
{
    // SessionOpen is cleared before close, so handlers that check it, such as the password
    // button's, stop acting.
    m_session.SessionOpen = false;
    close();
    emit programSonlandi();
}

void TfrmListeMain::AppUserKontrol()
{
    if (TDataListeModul *dm = dataModule())
        dm->AppUserKontrol();
}

// --- Tool bar -------------------------------------------------------------------------------

GradientToolButton *TfrmListeMain::toolButton(const QString &name) const
{
    return m_buttons.value(name);
}

QAction *TfrmListeMain::action(const QString &name) const
{
    return m_actions.value(name);
}

QTimer *TfrmListeMain::timer(const QString &name) const
{
    return m_timers.value(name);
}

void TfrmListeMain::pressButton(const QString &name)
{
    // An unknown name yields null from the map and is ignored. A button that is not checkable is
    // left alone.
    if (GradientToolButton *button = toolButton(name); button && button->isCheckable())
        button->setChecked(true);
}

void TfrmListeMain::btnFinansClick()
{
    emit finansGirisi();
    showPage(QStringLiteral("tabFinans"));
    QTabWidget *finance = pageControl(QStringLiteral("pgcFinans"));
    // tabCariHareket is preferred; when its tab is hidden, tabBankaHesaplari becomes the target.
    int target = finance->indexOf(page(QStringLiteral("tabCariHareket")));
    if (!finance->isTabVisible(target))
        target = finance->indexOf(page(QStringLiteral("tabBankaHesaplari")));
    // Deselect, then select: the page's show handler runs even if it was already selected.
    if (finance->currentIndex() == target)
        emit finance->currentChanged(target);
    else
        finance->setCurrentIndex(target);
}

void TfrmListeMain::btnSanalPosClick()
{
    // The announcement first, so that "Sanal Pos İşlem" is shown (and its payment started)
    // exactly once, whichever sub-page was open before.
    showPage(QStringLiteral("tabSanalPosDuyuru"));
    showPage(QStringLiteral("tabSanalPosIslem"));
}

void TfrmListeMain::btnKatalogClick()
{
    showPage(QStringLiteral("tabKatalog"));
    KatalogListesiYukle();
}

void TfrmListeMain::btnTaccatClick()
{
    showPage(QStringLiteral("tabTeccat"));
}

void TfrmListeMain::btnOemFiyatlarClick()
{
    // With the WebOem setting, the company site opens in a view made on the first click and found
    // by name afterwards. Otherwise TabOemFiyatlar is shown.
    if (m_session.Ayar && m_session.Ayar->WebOem) {
        showPage(QStringLiteral("tabOemWeb"));
        auto *browser = findChild<WebBrowser *>(QStringLiteral("wbOemWeb"));
        if (!browser) {
            browser = createWebBrowser();
            browser->setObjectName(QStringLiteral("wbOemWeb"));
            setPageContent(page(QStringLiteral("tabOemWeb")), browser);
        }
        WebBrowserOpen(browser, webAddress(m_session.Properties->FCompanyWeb));
    } else {
        showPage(QStringLiteral("TabOemFiyatlar"));
    }
}

void TfrmListeMain::KatalogListesiYukle()
{
    TDataListeModul *dm = dataModule();
    // With no module or a closed database, the list is emptied instead of keeping rows from an
    // earlier load.
    if (!dm || !dm->dbSirket().isOpen()) {
        katalogSayfasi()->clear();
        return;
    }
    katalogSayfasi()->load(dm->dbSirket());
}

// --- Window-wide behaviour --------------------------------------------------------------------

void TfrmListeMain::ActivePrg()
{
    m_session.AppActive = true;
    // The isActive check keeps a running timer from restarting, which would reset its interval. No
    // timer starts once closing has begun.
    if (!m_tmrAktif->isActive() && !m_closing)
        m_tmrAktif->start();
}

void TfrmListeMain::DeactivePrg()
{
    m_session.AppActive = false;
    m_tmrAktif->stop();
}

int TfrmListeMain::aktifSureDakika(int seconds)
{
    // Counts whole minutes only. For example, 3725 s gives 1 hour and 2 minutes, so 62, and the 5
    // leftover seconds are dropped.
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    return hours * 60 + minutes;
}

QString TfrmListeMain::aktifSureMetni(int seconds)
{
    // Hours do not wrap at 24 and pad to at least two digits. For example, 90061 s gives 25:01:01.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TfrmListeMain::installModalHooks()
{
    // Until this is called, event ignores WindowBlocked and WindowUnblocked, so nothing is dimmed.
    m_modalHooks = true;
}

void TfrmListeMain::ModalBegin()
{
    // The depth counts nested modal dialogs. Only the step from 0 to 1 shows the dimming window,
    // and only when EkrarKarartma is set and transparency can be drawn.
    ++m_modalDepth;
    if (m_modalDepth == 1 && m_arkaplan && m_session.Properties->EkrarKarartma &&
        TFormArkaplan::saydamCizilebilir()) {
        m_arkaplan->showOver(this);
        // The dimming window comes up after the modal window; without a window manager that
        // keeps dialogs above their owner, the modal window is raised above it again.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->raise();
    }
}

void TfrmListeMain::ModalEnd()
{
    // Clamped at 0, so an unmatched WindowUnblocked cannot push the depth negative and keep the
    // next modal dialog from dimming.
    m_modalDepth = qMax(0, m_modalDepth - 1);
    if (m_modalDepth == 0 && m_arkaplan)
        m_arkaplan->hide();
}

bool TfrmListeMain::event(QEvent *event)
{
    if (m_modalHooks) {
        if (event->type() == QEvent::WindowBlocked)
            ModalBegin();
        else if (event->type() == QEvent::WindowUnblocked)
            ModalEnd();
    }
    return QMainWindow::event(event);
}

bool TfrmListeMain::eventFilter(QObject *watched, QEvent *event)
{
    // A true result from FormMouseWheel consumes the event, and false lets it continue normally.
    // Widgets in other windows, such as dialogs, are not touched.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == this)
            return FormMouseWheel(widget, static_cast<QWheelEvent *>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmListeMain::markFocusedEditor(QWidget *old, QWidget *now)
{
    // The editor's own base colour is kept in a dynamic property so it can be restored when focus
    // leaves. A valid property marks an editor that this method coloured.
    static const char savedBase[] = "orvendoBaseColor";
    auto isEditor = [](QWidget *w) {
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
               || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
               || qobject_cast<QTextEdit *>(w);
    };
    if (old && isEditor(old) && old->property(savedBase).isValid()) {
        QPalette pal = old->palette();
        pal.setColor(QPalette::Base, old->property(savedBase).value<QColor>());
        old->setPalette(pal);
        old->setProperty(savedBase, QVariant());
    }
    // No editor is coloured while closing or in another window. Restoring the editor that lost
    // focus still happens above.
    if (now && isEditor(now) && now->window() == this && !m_closing) {
        QPalette pal = now->palette();
        now->setProperty(savedBase, pal.color(QPalette::Base));
        pal.setColor(QPalette::Base, m_session.Properties->FP_ComponentsFocusColor);
        now->setPalette(pal);
    }
}

bool TfrmListeMain::FormMouseWheel(QWidget *target, QWheelEvent *event)
{
    // Only the data area of a table view scrolls here, one step per notch.
    auto *view = target ? qobject_cast<QTableView *>(target->parentWidget()) : nullptr;
    // Wheel events arrive at the viewport, whose parent is the view. Wheels over headers or scroll
    // bars are left to their default.
    if (!view || view->viewport() != target)
        return false;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return false; // a sideways wheel keeps its default
    // A negative y delta (wheel toward the user) steps down one step, and a positive one steps up.
    view->verticalScrollBar()->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                       : QAbstractSlider::SliderSingleStepSub);
    event->accept();
    return true;
}

void TfrmListeMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmListeMain::FormResize()
{
    // The banner arrows stay at the right edge of their strips.
    auto *leftBanner = findChild<QWidget *>(QStringLiteral("imgLeftBanner"));
    auto *next = findChild<QWidget *>(QStringLiteral("btnNext"));
    auto *prior = findChild<QWidget *>(QStringLiteral("btnPrior"));
    // The arrows move only when the banner is at least 250 wide (the footer needs 900). For
    // example, a parent strip 400 wide puts btnNext at x 360 and btnPrior at 336.
    if (leftBanner && next && prior && leftBanner->width() >= 250 && next->parentWidget()) {
        const int width = next->parentWidget()->width();
        next->move(width - 40, next->y());
        prior->move(width - 64, prior->y());
    }
    auto *footer = findChild<QWidget *>(QStringLiteral("imgFooter"));
    auto *footerNext = findChild<QWidget *>(QStringLiteral("btnFooterNext"));
    auto *footerPrior = findChild<QWidget *>(QStringLiteral("btnFooterPrior"));
    if (footer && footerNext && footerPrior && footer->width() >= 900) {
        footerPrior->move(footer->width() - 64, footerPrior->y());
        footerNext->move(footer->width() - 40, footerNext->y());
    }
}

void TfrmListeMain::WebBrowserOpen(WebBrowser *browser, const QUrl &address)
{
    if (!browser)
        return;
    // Web engines may run code that trips floating-point traps: mask them all while the
    // page is opened, then put the caller's settings back.
    std::fenv_t saved;
    // feholdexcept saves the environment and sets non-stop mode. fesetenv then restores the saved
    // traps and flags, so flags raised during navigation are discarded.
    std::feholdexcept(&saved);
    browser->navigate(address);
    std::fesetenv(&saved);
}
