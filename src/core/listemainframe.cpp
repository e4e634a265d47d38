// The frame of the main window: tool bar, small buttons, actions, timers and status bar.

#include "listemain.h"

#include "shellstyle.h"
#include "shellwidgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One page button of the tool bar. It holds the objectName, the caption, the icon name passed to
// shellIcon, whether the button joins the exclusive radio group (only those become checkable) and
// whether it starts visible.
struct PageButton
{
    const char *name;
    const char *caption;
    const char *icon;
    bool grouped;
    bool visible; // before the session's settings decide
};

// In tool-bar order. "İade" stays outside the radio group.
const PageButton pageButtons[] = {
    {"btnArama", "Arama", "arama", true, true},
    {"btnSepet", "Sepet", "sepet", true, true},
    {"btnSiparis", "Sipariş", "siparis", true, true},
    {"btnStok", "Stok", "stok", true, true},
    {"btnKampanya", "Kampanya", "kampanya", true, false},
    {"btnTaccat", "Katalog", "teccat", true, false},
    {"btnFinans", "Finans", "finans", true, true},
    {"btnSanalPos", "Sanal Pos", "sanalpos", true, false},
    {"btnKatalog", "Kataloglar", "katalog", true, true},
    {"btnOemFiyatlar", "Oem Fiyatlar", "oem", true, false},
    {"btnIstekSikayet", "İstek Öneri", "istek", true, true},
    {"btnPlasiyer", "Plasiyer", "plasiyer", true, false},
    {"btnSatisDestek", "Satış\nDestek", "satisdestek", true, false},
    {"btnIade", "İade", "iade", false, false},
};

// One icon-only button of the helper group in the tool-bar panel. The icon-only style keeps text
// from showing, and hint becomes the tool tip.
struct SmallButton
{
    const char *name;
    const char *text;
    const char *hint;
    const char *icon;
    bool visible;
};

// Table order is the left-to-right order in the helper group. btnMusteriBilgi starts hidden, and
// setupActions finds it by this name to wire it to actMusteriBilgileri.
const SmallButton smallButtons[] = {
    {"btnHakkinda", "", "Zelkor Yazılım", "hakkinda", true},
    {"btnUzaktanYardim", "", "Uzaktan Yardım", "uzaktanyardim", true},
    {"btnSifreDegistir", "", "Şifre değiştir", "sifre", true},
    {"btnTakipListesiDenetle", "", "Takip Listesi Denetle", "takiplistesi", true},
    {"btnKisayolTuslari", "", "Kısayol Tuşları", "kisayol", true},
    {"btnVade", "Tüm Mesajları Göster", "Ortalama Vade Hesabı", "vade", true},
    {"btnMusteriBilgi", "", "Müşteri Bilgileri", "musteri", false},
};

// A named timer and its interval in milliseconds. addTimer only creates and registers it, so none
// of these runs until a feature fetches it through timer(), connects it and starts it.
struct TimerEntry
{
    const char *name;
    int interval;
};

// Intervals are in milliseconds; for example 60000 for tmrSiparisOnay is one minute. They are
// fixed here, whatever the session.
const TimerEntry timerEntries[] = {
    {"tmrTakipListesi", 3600000}, {"tmrReklam", 405000}, {"tmrReklam2", 360000},
    {"tmrSiparisOnay", 60000},    {"TimerPos", 65000},   {"tmrYuruyenYazi", 30000},
    {"tmrBanner", 18000},         {"tmrFooter", 18000},
};

// Widths exist only for the first five status panels; the sixth stretches instead. That is why
// setupStatusBar reads this array only for i < 5.
const int statusPanelWidths[] = {140, 380, 100, 80, 120};
// Six names and six captions, index-aligned with the index that setStatusPanel and statusPanel
// take: 0 is the account code and 5 the stretching last panel.
const char *const statusPanelNames[] = {"stbCariKodu", "stbMusteriUnvani", "stbTerminalNo",
                                        "stbKosulKodu", "stbTelefon", "stbBilgi"};
const char *const statusPanelTexts[] = {"Cari Kodu : ", "Müşteri Ünvanı : ", "Terminal No: ",
                                        "K1 : ", "Tel: ",
                                        "Zelkor Yazılım Destek: destek@zelkor.example"};

// Gives the colour as "#rrggbb" for style sheets. The alpha channel is dropped, so a translucent
// TProperties colour is drawn opaque.
QString css(const QColor &color)
{
    return color.name(QColor::HexRgb);
}
} // namespace

// Builds the window's skeleton. A vertical splitter holds the upper panel (tool bar over the
// customer-name bar) above pgcWorkArea, the footer sits below the splitter, and the status bar is
// at the bottom. The calls at the end must stay in this order and after the code above:
// setupActions needs m_pmArama and the small buttons, setupTimers writes to m_lblAktifSure, and
// setupPages fills the stacked widget created here.
void TfrmListeMain::setupFrame()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);

    // Tool-bar panel with the customer-name bar below it.
    auto *upper = new QWidget(central);
    upper->setObjectName(QStringLiteral("pnlUst"));
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    m_pnlTop = new GradientPanel(upper);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    upperLayout->addWidget(m_pnlTop);
    m_pnlMusteriAdi = new GradientPanel(upper);
    m_pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    m_pnlMusteriAdi->setFixedHeight(28);
    upperLayout->addWidget(m_pnlMusteriAdi);
    auto *nameLayout = new QHBoxLayout(m_pnlMusteriAdi);
    nameLayout->setContentsMargins(12, 0, 12, 0);
    m_lblMusteriAdi = new QLabel(m_pnlMusteriAdi);
    m_lblMusteriAdi->setObjectName(QStringLiteral("lblMusteriAdi"));
    QFont nameFont = m_lblMusteriAdi->font();
    nameFont.setBold(true);
    // 15% larger than the inherited font; for example 9 pt becomes 10.35 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.15);
    m_lblMusteriAdi->setFont(nameFont);
    nameLayout->addWidget(m_lblMusteriAdi);
    nameLayout->addStretch();
    m_lblAktifSure = new QLabel(m_pnlMusteriAdi);
    m_lblAktifSure->setObjectName(QStringLiteral("lblAktifSure"));
    m_lblAktifSure->setToolTip(QStringLiteral("Aktif Süre"));
    auto *clock = new QLabel(m_pnlMusteriAdi);
    clock->setPixmap(shellIcon(QStringLiteral("saat")).pixmap(16, 16));
    // The clock icon shares the label's tool tip, so hovering either one shows "Aktif Süre".
    clock->setToolTip(m_lblAktifSure->toolTip());
    nameLayout->addWidget(clock);
    nameLayout->addWidget(m_lblAktifSure);

    // Called only after m_pnlTop exists, because setupToolBar puts its layout on that panel.
    setupToolBar();

    m_pgcWorkArea = new QStackedWidget(central);
    m_pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));

    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("splMain"));
    // Dragging the handle cannot collapse either side to zero. The stretch factors below give all
    // extra height to the work area, so the upper panel keeps its size hint when the window grows.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(3);
    m_splitter->addWidget(upper);
    m_splitter->addWidget(m_pgcWorkArea);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    centralLayout->addWidget(m_splitter, 1);

    m_pnlFooter = new QWidget(central);
    m_pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    m_pnlFooter->setFixedHeight(54);
    // Only actFooter toggles it, and only while the session's settings say the footer is active.
    m_pnlFooter->hide(); // shown while the footer is active
    centralLayout->addWidget(m_pnlFooter);

    setCentralWidget(central);

    // Created before setupActions, which adds mmMuadilleriniGoster to it.
    m_pmArama = new QMenu(this);
    m_pmArama->setObjectName(QStringLiteral("pmArama"));

    setupActions();
    setupTimers();
    setupStatusBar();
    setupPages();
}

// Fills m_pnlTop from left to right: the page buttons, a stretch, the helper group, then the
// hidden representative card.
void TfrmListeMain::setupToolBar()
{
    auto *topLayout = new QHBoxLayout(m_pnlTop);
    topLayout->setContentsMargins(6, 4, 6, 4);
    topLayout->setSpacing(8);

    m_tbrMain = new QWidget(m_pnlTop);
    m_tbrMain->setObjectName(QStringLiteral("tbrMain"));
    auto *barLayout = new QHBoxLayout(m_tbrMain);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(2);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("grpSayfalar"));
    // Checking one grouped button unchecks the previous one, so at most one page button looks
    // pressed.
    m_buttonGroup->setExclusive(true);
    for (const PageButton &item : pageButtons) {
        GradientToolButton *button = addPageButton(QLatin1String(item.name),
                                                   QString::fromUtf8(item.caption),
                                                   QLatin1String(item.icon), item.grouped);
        button->setVisible(item.visible);
    }
    // Matches pgcWorkArea, which starts on tabArama. value() returns nullptr for an absent name,
    // so btnArama has to stay in the table.
    m_buttons.value(QStringLiteral("btnArama"))->setChecked(true);
    topLayout->addWidget(m_tbrMain);
    // The stretch pushes the helper group and the representative card to the right edge.
    topLayout->addStretch(1);

    setupSmallButtons(m_pnlTop);

    auto *grpTemsilci = new QFrame(m_pnlTop);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    grpTemsilci->setStyleSheet(QStringLiteral(
        "#grpTemsilci { background: rgba(255, 255, 255, 215); border: 1px solid #1B6FA3;"
        " border-radius: 6px; }"));
    auto *cardLayout = new QVBoxLayout(grpTemsilci);
    cardLayout->setContentsMargins(10, 4, 10, 4);
    cardLayout->setSpacing(1);
    grpTemsilci->setMinimumWidth(200);
    grpTemsilci->hide(); // shown when the account's representative card is loaded
    topLayout->addWidget(grpTemsilci);
}

// Buttons that are not grouped (in the table, only btnIade) are not checkable, so pressing them
// never changes the checked page button. Every button goes into m_buttons, which toolButton and
// applyAppearance use. A repeated name would replace the earlier hash entry while both buttons
// stay in the bar.
GradientToolButton *TfrmListeMain::addPageButton(const QString &name, const QString &caption,
                                                 const QString &icon, bool grouped)
{
    auto *button = new GradientToolButton(m_tbrMain);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(shellIcon(icon));
    button->setCheckable(grouped);
    if (grouped)
        m_buttonGroup->addButton(button);
    m_tbrMain->layout()->addWidget(button);
    m_buttons.insert(name, button);
    return button;
}

// host's layout must already be a QHBoxLayout (setupToolBar creates it on m_pnlTop), because it is
// cast without a check. The group sits between two stretches in a column, so it stays vertically
// centred however tall the page buttons make the panel.
void TfrmListeMain::setupSmallButtons(QWidget *host)
{
    auto *group = new QFrame(host);
    group->setObjectName(QStringLiteral("tbrYardimci"));
    group->setStyleSheet(QStringLiteral(
        "#tbrYardimci { background: rgba(255, 255, 255, 60); border: 1px solid"
        " rgba(255, 255, 255, 110); border-radius: 6px; }"
        "#tbrYardimci QToolButton { border: 1px solid transparent; border-radius: 4px;"
        " padding: 2px; background: transparent; }"
        "#tbrYardimci QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #FFF6DF, stop:1 #FFD596); border-color: #C98A2E; }"
        "#tbrYardimci QToolButton:pressed { background: #FFBA52; }"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(2);
    for (const SmallButton &item : smallButtons) {
        auto *button = new QToolButton(group);
        button->setObjectName(QLatin1String(item.name));
        button->setText(QString::fromUtf8(item.text));
        button->setToolTip(QString::fromUtf8(item.hint));
        button->setIcon(shellIcon(QLatin1String(item.icon)));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // A click on a helper button leaves keyboard focus in the editor that had it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setVisible(item.visible);
        layout->addWidget(button);
    }
    auto *column = new QVBoxLayout;
    column->addStretch();
    column->addWidget(group);
    column->addStretch();
    static_cast<QHBoxLayout *>(host->layout())->addLayout(column);
}

// This shadows QWidget::addAction, so the base call has to be qualified. Adding the action to the
// window is what lets its shortcuts fire: with WindowShortcut context they work anywhere in this
// window, although most of these actions sit on no menu or tool bar.
QAction *TfrmListeMain::addAction(const QString &name, const QString &text,
                                  const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QMainWindow::addAction(action);
    m_actions.insert(name, action);
    return action;
}

// Only actSepet, ackSepet, ackHizliArama and actFooter get behaviour here, plus the hook of the
// customer-info button. The other actions do nothing until a feature finds them through action()
// and connects triggered.
void TfrmListeMain::setupActions()
{
    // Has no shortcut. Unlike ackSepet, it switches the page without touching the tool-bar
    // buttons.
    auto *actSepet = addAction(QStringLiteral("actSepet"), QStringLiteral("Sepet"), {});
    // Either Ctrl+F1 or Ctrl+1 triggers the account change.
    addAction(QStringLiteral("ackCariSecim"), QStringLiteral("Cari Seçimi"),
              {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)});
    addAction(QStringLiteral("actTemizle"), QStringLiteral("Temizle"), {QKeySequence(Qt::Key_F3)});
    auto *ackSepet = addAction(QStringLiteral("ackSepet"), QStringLiteral("Sepet"),
                               {QKeySequence(Qt::CTRL | Qt::Key_S)});
    auto *ackHizliArama = addAction(QStringLiteral("ackHizliArama"), QStringLiteral("Hızlı Arama"),
                                    {QKeySequence(Qt::CTRL | Qt::Key_F)});
    addAction(QStringLiteral("ackResim"), QStringLiteral("Resim Göster"),
              {QKeySequence(Qt::CTRL | Qt::Key_R)});
    addAction(QStringLiteral("ackIskonto"), QStringLiteral("İskonto"),
              {QKeySequence(Qt::Key_F12)});
    addAction(QStringLiteral("ackSepetSecim"), QStringLiteral("Açık Sepetler"),
              {QKeySequence(Qt::CTRL | Qt::Key_M)});
    addAction(QStringLiteral("ackTumSepetSecim"), QStringLiteral("Tüm Açık Sepetler"),
              {QKeySequence(Qt::CTRL | Qt::Key_N)});
    addAction(QStringLiteral("ackMusteriSepetSecim"), QStringLiteral("Müşteri Sepetleri"),
              {QKeySequence(Qt::CTRL | Qt::Key_B)});
    addAction(QStringLiteral("ackCalculator"), QStringLiteral("Hesap Makinesi"),
              {QKeySequence(Qt::CTRL | Qt::Key_H)});
    auto *actFooter = addAction(QStringLiteral("actFooter"), QStringLiteral("Alt Banner"),
                                {QKeySequence(Qt::Key_F11)});
    auto *actMusteri = addAction(QStringLiteral("actMusteriBilgileri"),
                                 QStringLiteral("Müşteri Bilgileri"),
                                 {QKeySequence(Qt::CTRL | Qt::Key_X)});
    actMusteri->setEnabled(false); // representative sessions only
    auto *muadil = addAction(QStringLiteral("mmMuadilleriniGoster"),
                             QStringLiteral("Muadillerini Göster"),
                             {QKeySequence(Qt::CTRL | Qt::Key_D)});
    // Also listed in the search menu. Its Ctrl+D still works window-wide because addAction put it
    // on the window.
    m_pmArama->addAction(muadil);

    connect(actSepet, &QAction::triggered, this, [this] { showPage(QStringLiteral("tabSepet")); });
    connect(ackSepet, &QAction::triggered, this, [this] {
        showPage(QStringLiteral("tabSepet"));
        // showPage does not touch the tool-bar buttons, so pressButton is called separately.
        pressButton(QStringLiteral("btnSepet"));
    });
    connect(ackHizliArama, &QAction::triggered, this, [this] {
        showPage(QStringLiteral("tabArama"));
        pressButton(QStringLiteral("btnArama"));
        // The quick-search editor belongs to a feature and may not exist yet. findChild searches
        // the whole window by name, and the focus step is skipped when nothing is found.
        if (auto *edit = findChild<QWidget *>(QStringLiteral("edtHizliArama")))
            edit->setFocus();
    });
    connect(actFooter, &QAction::triggered, this, [this] {
        // Does nothing before the settings are loaded (Ayar null) or while the footer is off.
        // Otherwise each F11 flips the footer's visibility.
        if (m_session.Ayar && m_session.Ayar->FooterIsActive)
            m_pnlFooter->setVisible(!m_pnlFooter->isVisible());
    });
    // The button exists already because setupToolBar runs before setupActions. A click goes
    // through trigger, which has no effect on a disabled action, so the button does nothing until
    // actMusteriBilgileri is enabled.
    if (auto *small = findChild<QToolButton *>(QStringLiteral("btnMusteriBilgi")))
        connect(small, &QToolButton::clicked, actMusteri, &QAction::trigger);
}

// The timer is owned by the window, registered for timer() under name and left stopped.
QTimer *TfrmListeMain::addTimer(const QString &name, int interval)
{
    auto *timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(interval);
    m_timers.insert(name, timer);
    return timer;
}

void TfrmListeMain::setupTimers()
{
    for (const TimerEntry &item : timerEntries)
        addTimer(QLatin1String(item.name), item.interval);
    m_tmrAktif = addTimer(QStringLiteral("tmrAktif"), 1000);
    connect(m_tmrAktif, &QTimer::timeout, this, [this] {
        // Time is counted in ticks, not read from a clock: seconds while the timer is stopped are
        // not counted, and a late tick still adds exactly one.
        ++m_aktifSaniye;
        m_lblAktifSure->setText(aktifSureMetni());
    });
    // Shows the text for zero seconds before the first tick arrives.
    m_lblAktifSure->setText(aktifSureMetni());
}

void TfrmListeMain::setupStatusBar()
{
    m_stBarMain = new QStatusBar(this);
    m_stBarMain->setObjectName(QStringLiteral("StBarMain"));
    m_stBarMain->setSizeGripEnabled(false);
    // 6 matches the name and caption arrays; the widths array has only five entries, hence the i <
    // 5 branch.
    for (int i = 0; i < 6; ++i) {
        auto *panel = new StatusPanel(QString::fromUtf8(statusPanelTexts[i]), m_stBarMain);
        panel->setObjectName(QLatin1String(statusPanelNames[i]));
        if (i < 5) {
            // The designed width at least; a longer account code, title or number widens its
            // panel rather than being cut off.
            panel->setMinimumWidth(statusPanelWidths[i]);
            m_stBarMain->addWidget(panel);
        } else {
            // The last panel takes all remaining width (stretch 1).
            m_stBarMain->addWidget(panel, 1);
        }
        // Appended in index order, which is the order setStatusPanel and statusPanel index into.
        m_statusPanels.append(panel);
    }
    setStatusBar(m_stBarMain);
}

// An index outside 0..5 is ignored.
void TfrmListeMain::setStatusPanel(int index, const QString &text)
{
    if (index >= 0 && index < m_statusPanels.size())
        m_statusPanels.at(index)->setText(text);
}

// Returns an empty string for an index out of range.
QString TfrmListeMain::statusPanel(int index) const
{
    return index >= 0 && index < m_statusPanels.size() ? m_statusPanels.at(index)->text()
                                                        : QString();
}

void TfrmListeMain::setMusteriAdi(const QString &text)
{
    m_lblMusteriAdi->setText(text);
}

// Needs Session::Properties set. Tab widgets are restyled only if they exist at the time of the
// call; page controls built later keep the default look until this runs again.
void TfrmListeMain::applyAppearance()
{
    const TProperties &p = *m_session.Properties;
    m_pnlTop->setColors(p.FP_TopBarColorStart, p.FP_TopBarColorStop);
    m_pnlMusteriAdi->setColors(p.FP_NameBarColorStar, p.FP_NameBarColorStop);
    m_lblMusteriAdi->setStyleSheet(QStringLiteral("color: %1;").arg(css(p.FP_NameBarTextColor)));
    m_lblAktifSure->setStyleSheet(QStringLiteral("color: %1;").arg(css(p.FP_NameBarTextColor)));
    for (GradientToolButton *button : std::as_const(m_buttons)) {
        button->setColors(p.FP_TopBarButtonColorStart, p.FP_TopBarButtonColorStop,
                          p.FP_TopBarTextColor);
    }

    // Colours through the palette (cheap for a window of many pages); the page controls get
    // the shell's tab look.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, p.FP_FormColor);
    pal.setColor(QPalette::WindowText, p.FP_FormTextColor);
    pal.setColor(QPalette::Base, p.FP_GridFirstColor);
    pal.setColor(QPalette::AlternateBase, p.FP_GridNextColor);
    pal.setColor(QPalette::Highlight, p.FP_GridActiveColor);
    pal.setColor(QPalette::HighlightedText, p.FP_GridActiveTextColor);
    setPalette(pal);
    // The style is created once and reused on later calls. setParent makes the window own it, so
    // it is deleted with the window.
    if (!m_shellStyle)
        m_shellStyle = new ShellStyle;
    m_shellStyle->setParent(this);
    m_shellStyle->setSelectedColors(p.FP_TopBarButtonColorStart, p.FP_TopBarButtonColorStop);
    // findChildren is recursive, so tab widgets inside the features' content are restyled too. The
    // tab bar is given the style separately because setStyle does not pass to child widgets.
    for (QTabWidget *control : m_pgcWorkArea->findChildren<QTabWidget *>()) {
        control->setStyle(m_shellStyle);
        control->tabBar()->setStyle(m_shellStyle);
        control->update();
    }
    m_stBarMain->setStyleSheet(QStringLiteral(
        "#StBarMain { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FAFAFA,"
        " stop:1 #DEDEDE); border-top: 1px solid #B9B9B9; }"
        "QStatusBar::item { border: none; }"));

}
