#pragma once

#include "ayarlar.h"
#include "caripicker.h"
#include "musteriyukle.h"
#include "session.h"
#include "sessionfeatures.h"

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
    // programDir: where Ayarlar.ini lives; empty means the executable's folder. features: the
    // steps of the other features in the session's sequences (see SessionFeatures); without a
    // login the window stays a bare shell.
    explicit TfrmListeMain(const QString &programDir = QString(), QWidget *parent = nullptr);
    TfrmListeMain(const QString &programDir, SessionFeatures features, QWidget *parent = nullptr);
    ~TfrmListeMain() override;

    Session &session() { return m_session; }
    TProperties &properties() { return *m_session.Properties; }
    TDataListeModul *dataModule() const { return m_session.DataListeModul; }
    // Wires the data module created right after this window: a failed reconnect ends the
    // program.
    void setDataModule(TDataListeModul *dataModule);

    SessionFeatures &features() { return m_features; }
    // The account lookup of the start-up and of the account change (the window's own by
    // default).
    void setCustomerPicker(std::unique_ptr<CustomerPicker> picker);
    CustomerPicker &customerPicker() const { return *m_customerPicker; }

    // Where errors the window catches itself go (an error in a start-up step): the program's
    // error capture, which also sends a lost connection to the reconnect test. Without one a
    // lost connection starts the reconnect test and any other error text is shown.
    using ErrorCapture = std::function<void(std::exception_ptr error, const QString &source)>;
    void setErrorCapture(ErrorCapture capture);
    void handleException(std::exception_ptr error, const QString &source);

    // --- Session ---------------------------------------------------------------------------
    // Loads the account into the session user and shows it: customer-name bar, status bar, and
    // the work page refreshed for it.
    void MusteriYukle(const QString &cariKodu, int terminalNo);
    // Shows the session's account (the steps after the load).
    void MusteriGoster();
    // Dealer sessions: the terminal's permissions, applied to the pages.
    void YetkiYukle();
    // "select * from tb_ayarlar" and its effects on the window (once, after login).
    void AyarlariYukle();
    // Captions, default date ranges, default sub-pages and the currency panel.
    void AyarlariEkranaUygula();
    // The working account changes (ackCariSecim).
    void CariSecim();
    // The settings of the screen that no object keeps (see TAyarEkran).
    const TAyarEkran &ayarEkran() const { return m_ayarEkran; }
    // A widget or action of the window by name shown or hidden now, and the decision kept for
    // the ones that are built later (Session::Gorunum).
    void setGorunur(const QString &name, bool visible);
    // The kept decisions applied to the widgets and actions under root (a feature calls this
    // after building its page or menu).
    void gorunurlukUygula(QObject *root);
    // Lines of the account's whole basket; a failure counts as an empty basket.
    int sepetSatirSayisi();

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
    // Off while a window that dims the main window itself is open (the order detail).
    bool modalHooks() const { return m_modalHooks; }
    void setModalHooks(bool on) { m_modalHooks = on; }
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
    void runFeature(const SessionFeatures::Step &step);
    bool oturumuBaslat();
    bool temsilciCariSecimi();
    void kilitMesajlari();
    void ozelYaslandirmaKontrol();
    bool versiyonKontrol();
    bool FormCloseQuery();
    void GridYerellestirme();
    void bannerBaslat(const QString &timerName);
    void posDuyuruResmi(const QByteArray &png);
    void rolAyarlari();
    CariSecimKisiti cariKisiti() const;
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
    SessionFeatures m_features;
    std::unique_ptr<CustomerPicker> m_customerPicker;
    TAyarEkran m_ayarEkran;
    std::unique_ptr<TUiStore> m_uiStore;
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
