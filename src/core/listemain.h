#pragma once

#include "session.h"

#include <QHash>
#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

class CheckPrevious;
class GradientPanel;
class GradientToolButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QTimer;
class QWheelEvent;
class ShellStyle;
class TFormArkaplan;
class TKatalogSayfasi;
class TTeccatSayfasi;
class TUiStore;
class WebBrowser;
class QUrl;

// The main window: a shell of pages (pgcWorkArea) switched by the tool-bar buttons, the
// shortcut actions, the timers of the session and the status bar. Features find their page,
// button, action or timer by objectName (or through the accessors below) and fill the page
// with setPageContent().
class TfrmListeMain : public QMainWindow
{
    Q_OBJECT

public:
    // programDir: where Ayarlar.ini lives; empty means the executable's folder.
    explicit TfrmListeMain(const QString &programDir = QString(), QWidget *parent = nullptr);
    ~TfrmListeMain() override;

    Session &session() { return m_session; }
    TProperties &properties() { return *m_session.Properties; }
    TDataListeModul *dataModule() const { return m_session.DataListeModul; }
    // Wires the data module created right after this window: a failed reconnect ends the
    // program.
    void setDataModule(TDataListeModul *dataModule);

    // The start-up sequence run on the first show. The login window plugs in here: it opens
    // dbSirket (TDataListeModul::SirketAc), fills the session user and sets SessionOpen.
    // When it leaves SessionOpen false and closeWhenNoSession is set, the window closes.
    using StartupSequence = std::function<void(TfrmListeMain &window)>;
    void setStartupSequence(StartupSequence sequence, bool closeWhenNoSession);

    // What an exception that escaped an event handler does once it is not a lost connection.
    // The error capture installs itself here; until then the error text is shown.
    using ErrorCapture = std::function<void(std::exception_ptr error, const QString &source)>;
    void setErrorCapture(ErrorCapture capture);
    // The application-wide exception hook: a lost connection starts the reconnect test,
    // everything else goes to the error capture.
    void handleException(std::exception_ptr error, const QString &source);

    // --- Pages ---------------------------------------------------------------------------
    QStackedWidget *workArea() const { return m_pgcWorkArea; }
    QWidget *page(const QString &name) const;     // a page or sub-page by objectName
    QTabWidget *pageControl(const QString &name) const; // pgcFinans, pgcSiparis, ...
    // Replaces the page's empty state with the feature's content.
    static void setPageContent(QWidget *page, QWidget *content);
    // Shows a page of pgcWorkArea (a sub-page also selects it in its page control).
    void showPage(const QString &name);
    QString currentPageName() const;

    // --- Tool bar, actions, timers, status bar -------------------------------------------
    GradientToolButton *toolButton(const QString &name) const;
    QAction *action(const QString &name) const;
    QTimer *timer(const QString &name) const;
    QStatusBar *statusBarMain() const { return m_stBarMain; }
    void setStatusPanel(int index, const QString &text);
    void setMusteriAdi(const QString &text); // the customer-name bar
    QString statusPanel(int index) const;
    // The colours of TProperties on the tool bar, its buttons and the customer-name bar.
    void applyAppearance();

    // --- Window-wide behaviour -----------------------------------------------------------
    void ActivePrg();
    void DeactivePrg();
    // Seconds the program has been the active application, and the minutes of it.
    int aktifSureSaniye() const { return m_aktifSaniye; }
    int aktifSureDakika() const { return aktifSureDakika(m_aktifSaniye); }
    QString aktifSureMetni() const { return aktifSureMetni(m_aktifSaniye); }
    static int aktifSureDakika(int seconds);      // hours * 60 + minutes
    static QString aktifSureMetni(int seconds);   // hh:nn:ss
    void ModalBegin();
    void ModalEnd();
    void installModalHooks();
    // The dimming window, created at program entry after the report-holder.
    void setFormArkaplan(TFormArkaplan *window) { m_arkaplan = window; }
    TFormArkaplan *formArkaplan() const { return m_arkaplan; }
    bool FormMouseWheel(QWidget *target, QWheelEvent *event);
    // Editors of this window get the focus colour while they have the focus.
    void markFocusedEditor(QWidget *old, QWidget *now);
    void FormResize();
    void WebBrowserOpen(WebBrowser *browser, const QUrl &address);

    // --- Catalogues -----------------------------------------------------------------------
    // Built on first use (first show of their page).
    TKatalogSayfasi *katalogSayfasi();
    TTeccatSayfasi *teccatSayfasi();
    void KatalogListesiYukle();

    // --- Connections ----------------------------------------------------------------------
    void AppUserKontrol();
    void ProgramClose();
    // Ends the program: SessionOpen cleared, the window closed without the exit question,
    // programSonlandi emitted (every event loop ends, a modal window's too).
    void ProgramiSonlandir();

    // Brings the window to the front (a second start asked for it).
    void bringToFront();
    void setInstanceGuard(CheckPrevious *guard);

    // The UI preference store (column widths, the check boxes of the order approval list).
    TUiStore *uiStore() const { return m_uiStore.get(); }

signals:
    // pgcWorkArea switched to a page (features run their "on show" handlers on it).
    void pageShown(QWidget *page);
    // The finance button was pressed: the statement page's once-per-visit flag is reset.
    void finansGirisi();
    // "İstek Öneri" was pressed: the request window opens.
    void istekSikayetIstendi();
    // The session ended for good (the connection could not be reopened): the program ends,
    // also from inside a modal window.
    void programSonlandi();
    // The window is on the screen for the first time; the start-up sequence runs next.
    void firstShown();
    // The window became visible and the start-up sequence has run.
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void setupFrame();
    void setupToolBar();
    void setupSmallButtons(QWidget *host);
    void setupActions();
    void setupTimers();
    void setupStatusBar();
    void setupPages();
    void setupCatalogPages();
    QWidget *addPage(const QString &name, const QString &caption, const QString &icon);
    QTabWidget *addPageControl(QWidget *page, const QString &name);
    QWidget *addSubPage(QTabWidget *control, const QString &name, const QString &caption,
                        const QString &icon);
    GradientToolButton *addPageButton(const QString &name, const QString &caption,
                                      const QString &icon, bool grouped);
    QAction *addAction(const QString &name, const QString &text,
                       const QList<QKeySequence> &keys);
    QTimer *addTimer(const QString &name, int interval);
    void pressButton(const QString &name);

    void btnFinansClick();
    void btnSanalPosClick();
    void btnKatalogClick();
    void btnTaccatClick();
    void btnOemFiyatlarClick();

    Session m_session;
    std::unique_ptr<TUiStore> m_uiStore;
    StartupSequence m_startup;
    bool m_closeWhenNoSession = false;
    ErrorCapture m_errorCapture;

    GradientPanel *m_pnlTop = nullptr;
    GradientPanel *m_pnlMusteriAdi = nullptr;
    QLabel *m_lblMusteriAdi = nullptr;
    QWidget *m_tbrMain = nullptr;
    QButtonGroup *m_buttonGroup = nullptr;
    QSplitter *m_splitter = nullptr;
    QStackedWidget *m_pgcWorkArea = nullptr;
    QWidget *m_pnlFooter = nullptr;
    QStatusBar *m_stBarMain = nullptr;
    QList<QLabel *> m_statusPanels;
    QLabel *m_lblAktifSure = nullptr;
    QMenu *m_pmArama = nullptr;
    TFormArkaplan *m_arkaplan = nullptr;
    ShellStyle *m_shellStyle = nullptr;
    TKatalogSayfasi *m_katalog = nullptr;
    TTeccatSayfasi *m_teccat = nullptr;

    QHash<QString, GradientToolButton *> m_buttons;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QTimer *> m_timers;

    QTimer *m_tmrAktif = nullptr;
    int m_aktifSaniye = 0;
    int m_modalDepth = 0;
    bool m_modalHooks = false;
    bool m_shown = false;
    bool m_closing = false;
};
