/*
 * Runs the banner strips of the main list window: two side-by-side pictures on the search page and
 * one in the footer, each fed by its own TBannerListesi. Two timers owned by the window drive the
 * rotation. Each tick steps the lists, and after BannerTekrar steps it stops its timer and starts
 * a background load. When a load thread finishes, its result is moved out, the lists are reopened
 * from it if there was no error, the timer is restarted and goster repaints all three pictures. A
 * double click either runs a stock search from the row's ARAMATEXT and MARKA or opens its web
 * link. The object is a child of the window, and bul finds it again by its object name.
 */
#include "bannerlar.h"

#include "bannerresmi.h"
#include "bannerthread.h"
#include "mesajadresleri.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/web/webbrowser.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Pixel size of each side banner picture. The strip is 4 pixels taller than a picture to allow for
// its 2-pixel top and bottom margins.
constexpr int bannerGenislik = 345;
constexpr int bannerYukseklik = 152;

// Makes a small round arrow button. It shows only the arrow, so its text serves as the tooltip,
// and it takes no focus, so a click leaves the focus where it was.
QToolButton *okDugmesi(QWidget *parent, const QString &name, const QString &text,
                       Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(text);
    button->setArrowType(arrow);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFixedSize(22, 22);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: rgba(255, 255, 255, 200); border: 1px solid #8AA7BF;"
        " border-radius: 11px; } QToolButton:hover { background: #FFD596; }"));
    return button;
}

} // namespace

TBannerYonetimi::TBannerYonetimi(TfrmListeMain &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("BannerYonetimi"));
    seritleriKur();
    connect(bannerTimer(), &QTimer::timeout, this, &TBannerYonetimi::tmrBannerTimer);
    connect(footerTimer(), &QTimer::timeout, this, &TBannerYonetimi::tmrFooterTimer);
}

TBannerYonetimi::~TBannerYonetimi()
{
    // A load still running ends here; its rows are not wanted any more.
    for (const QPointer<TBannerThread> &thread : {m_bannerThread, m_footerThread}) {
        if (!thread)
            continue;
        disconnect(thread, nullptr, this, nullptr);
        thread->wait();
        delete thread.data();
    }
}

TBannerYonetimi *TBannerYonetimi::bul(TfrmListeMain &window)
{
    // Looks only at direct children with the object name set in the constructor. Returns null if
    // there is no such child.
    return window.findChild<TBannerYonetimi *>(QStringLiteral("BannerYonetimi"),
                                               Qt::FindDirectChildrenOnly);
}

void TBannerYonetimi::seritleriKur()
{
    m_pnlBanner = new QFrame;
    m_pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    m_pnlBanner->setFixedHeight(bannerYukseklik + 4);
    m_pnlBanner->hide(); // shown once the banners are switched on (USTBANNER)
    auto *layout = new QHBoxLayout(m_pnlBanner);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    m_imgLeftBanner = new TBannerResmi(m_pnlBanner);
    m_imgLeftBanner->setObjectName(QStringLiteral("imgLeftBanner"));
    m_imgRightBanner = new TBannerResmi(m_pnlBanner);
    m_imgRightBanner->setObjectName(QStringLiteral("imgRightBanner"));
    for (TBannerResmi *image : {m_imgLeftBanner, m_imgRightBanner}) {
        image->setFixedSize(bannerGenislik, bannerYukseklik);
        layout->addWidget(image);
    }
    // The third picture fills the rest of the strip's width. It is disabled and has no tooltip, so
    // it does not react to clicks.
    auto *rest = new TBannerResmi(m_pnlBanner);
    rest->setObjectName(QStringLiteral("imgBanner3"));
    rest->setEnabled(false);
    rest->setToolTip(QString());
    rest->setFixedHeight(bannerYukseklik);
    layout->addWidget(rest, 1);
    auto *prior = okDugmesi(m_pnlBanner, QStringLiteral("btnPrior"), QStringLiteral("Geri"),
                            Qt::LeftArrow);
    auto *next = okDugmesi(m_pnlBanner, QStringLiteral("btnNext"), QStringLiteral("İleri"),
                           Qt::RightArrow);
    // The arrows are not in the layout but placed by position: x = 345 * 2 + 40 = 730 and 754, y =
    // 152 - 24 = 128.
    prior->move(bannerGenislik * 2 + 40, bannerYukseklik - 24);
    next->move(bannerGenislik * 2 + 64, bannerYukseklik - 24);
    // The strip goes at the top of the search page's box layout. If the page has no box layout,
    // the strip is set as the page's content instead.
    if (QWidget *arama = m_window.page(QStringLiteral("tabArama"))) {
        if (auto *pageLayout = qobject_cast<QBoxLayout *>(arama->layout()))
            pageLayout->insertWidget(0, m_pnlBanner);
        else
            TfrmListeMain::setPageContent(arama, m_pnlBanner);
    }

    auto *footer = m_window.findChild<QWidget *>(QStringLiteral("pnlFooter"));
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    m_imgFooter = new TBannerResmi(footer);
    m_imgFooter->setObjectName(QStringLiteral("imgFooter"));
    footerLayout->addWidget(m_imgFooter);
    auto *footerPrior = okDugmesi(footer, QStringLiteral("btnFooterPrior"),
                                  QStringLiteral("Geri"), Qt::LeftArrow);
    auto *footerNext = okDugmesi(footer, QStringLiteral("btnFooterNext"),
                                 QStringLiteral("İleri"), Qt::RightArrow);
    // Fixed positions inside the footer.
    footerPrior->move(836, 16);
    footerNext->move(860, 16);

    connect(m_imgLeftBanner, &TBannerResmi::doubleClicked, this,
            &TBannerYonetimi::imgLeftBannerDblClick);
    connect(m_imgRightBanner, &TBannerResmi::doubleClicked, this,
            &TBannerYonetimi::imgRightBannerDblClick);
    connect(m_imgFooter, &TBannerResmi::doubleClicked, this,
            &TBannerYonetimi::imgFooterDblClick);
    connect(next, &QToolButton::clicked, this, &TBannerYonetimi::btnNextClick);
    connect(prior, &QToolButton::clicked, this, &TBannerYonetimi::btnPriorClick);
    connect(footerNext, &QToolButton::clicked, this, &TBannerYonetimi::btnFooterNextClick);
    connect(footerPrior, &QToolButton::clicked, this, &TBannerYonetimi::btnFooterPriorClick);
    // The arrows follow the strips' width (the main window places them).
    m_pnlBanner->installEventFilter(this);
    footer->installEventFilter(this);
}

bool TBannerYonetimi::eventFilter(QObject *watched, QEvent *event)
{
    // On a resize of either strip, FormResize is called through a zero-delay single shot, so it
    // runs after the resize has been handled. With the window as context, the call is dropped if
    // the window is gone. The event itself is not consumed.
    if (event->type() == QEvent::Resize)
        QTimer::singleShot(0, &m_window, [w = &m_window] { w->FormResize(); });
    return QObject::eventFilter(watched, event);
}

QTimer *TBannerYonetimi::bannerTimer() const
{
    return m_window.timer(QStringLiteral("tmrBanner"));
}

QTimer *TBannerYonetimi::footerTimer() const
{
    return m_window.timer(QStringLiteral("tmrFooter"));
}

void TBannerYonetimi::goster()
{
    // A list with no current row gives a null QImage, so that picture is shown empty.
    auto image = [](const TBannerListesi &list) {
        const TBannerKaydi *row = list.current();
        return row ? row->RESIM : QImage();
    };
    m_imgLeftBanner->setImage(image(memBannerLeft));
    m_imgRightBanner->setImage(image(memBannerRight));
    m_imgFooter->setImage(image(memFooterData));
}

// --- Loads ------------------------------------------------------------------------------------

TBannerThread *TBannerYonetimi::yukleyici(TBannerThread *thread, void (TBannerYonetimi::*done)())
{
    // Completion on the window thread (queued: the thread object lives here).
    connect(thread, &QThread::finished, this, done);
    // Returned so that callers can create, connect and store the thread in one expression.
    return thread;
}

void TBannerYonetimi::StartBannerLoad(QThread::Priority priority)
{
    TDataListeModul *dm = m_window.dataModule();
    // Only one banner load runs at a time, and none starts without a data module. Each start is
    // counted in m_bannerYuklemeleri.
    if (m_bannerThread || !dm)
        return;
    auto *thread = yukleyici(new TBannerThread(dm->dbSirket().settings()),
                             &TBannerYonetimi::ThreadTerminated);
    thread->setObjectName(QStringLiteral("TBannerThread"));
    m_bannerThread = thread;
    ++m_bannerYuklemeleri;
    thread->start(priority);
}

void TBannerYonetimi::StartFooterLoad(QThread::Priority priority)
{
    TDataListeModul *dm = m_window.dataModule();
    if (m_footerThread || !dm)
        return;
    auto *thread = yukleyici(new TFooterThread(dm->dbSirket().settings()),
                             &TBannerYonetimi::FooterThreadTerminated);
    thread->setObjectName(QStringLiteral("TFooterThread"));
    m_footerThread = thread;
    ++m_footerYuklemeleri;
    thread->start(priority);
}

void TBannerYonetimi::ThreadTerminated()
{
    TBannerThread *thread = m_bannerThread;
    // The member is cleared first so that a new load can start. A second call with no thread
    // returns at once.
    m_bannerThread = nullptr;
    if (!thread)
        return;
    // The result is moved out before the thread is handed to deleteLater, which frees it from the
    // event loop rather than inside its own finished slot.
    m_sonBanner = std::move(thread->yuk);
    thread->deleteLater();
    // A failed load leaves the pictures shown so far.
    if (m_sonBanner.hata.isEmpty()) {
        // Both side lists are reopened from the new rows, and the buffers are then emptied. The
        // timer restarts whether or not the load failed, since adim stopped it before starting the
        // load.
        memBannerLeft.open(m_sonBanner.sol);
        memBannerRight.open(m_sonBanner.sag);
        m_sonBanner.sol.clear();
        m_sonBanner.sag.clear();
    }
    bannerTimer()->start();
    goster();
    emit bannerYuklendi();
}

void TBannerYonetimi::FooterThreadTerminated()
{
    TBannerThread *thread = m_footerThread;
    m_footerThread = nullptr;
    if (!thread)
        return;
    m_sonFooter = std::move(thread->yuk);
    thread->deleteLater();
    if (m_sonFooter.hata.isEmpty()) {
        memFooterData.open(m_sonFooter.sol);
        m_sonFooter.sol.clear();
    }
    footerTimer()->start();
    goster();
    emit footerYuklendi();
}

// --- Rotation ---------------------------------------------------------------------------------

void TBannerYonetimi::adim(TBannerListesi &list, int &count, QTimer *timer, bool loads,
                           void (TBannerYonetimi::*load)(QThread::Priority))
{
    // With no session settings the repeat count is 0. As a trace with tekrar = 3: count 1 becomes
    // 2 after one step; on the next step it becomes 3 and equals tekrar, so a list that loads
    // stops its timer, starts a load and resets count to 1.
    const int tekrar = m_window.session().Ayar ? m_window.session().Ayar->BannerTekrar : 0;
    if (list.isOpen()) {
        // Stepping past the end wraps to the first row, so the rotation cycles.
        if (list.eof())
            list.first();
        else
            list.next();
        ++count;
        if (count == tekrar) {
            if (loads) {
                timer->stop();
                (this->*load)(QThread::NormalPriority);
            }
            count = 1;
        }
    } else {
        // A list that is not open yet starts a load at once, if it is the loading list, and resets
        // the count.
        if (loads) {
            timer->stop();
            (this->*load)(QThread::NormalPriority);
        }
        count = 1;
    }
}

void TBannerYonetimi::tmrBannerTimer()
{
    // The strip is shown on the first banner tick.
    m_pnlBanner->show();
    try {
        adim(memBannerLeft, fBannerLeftCount, bannerTimer(), true,
             &TBannerYonetimi::StartBannerLoad);
        // The right list steps with the left one but never loads itself. The left list's load
        // refills both.
        adim(memBannerRight, fBannerRightCount, bannerTimer(), false, nullptr);
        goster();
    } catch (...) {
        // A broken picture or list never interrupts the program.
    }
}

void TBannerYonetimi::tmrFooterTimer()
{
    try {
        adim(memFooterData, fFooterCount, footerTimer(), true, &TBannerYonetimi::StartFooterLoad);
        goster();
    } catch (...) {
    }
}

// --- Manual steps -----------------------------------------------------------------------------

void TBannerYonetimi::btnNextClick()
{
    // Both lists must be open, and they step together so that the left and right pictures stay
    // paired, wrapping at the end.
    if (!memBannerLeft.isOpen() || !memBannerRight.isOpen())
        return;
    for (TBannerListesi *list : {&memBannerLeft, &memBannerRight}) {
        if (list->eof())
            list->first();
        else
            list->next();
    }
    goster();
}

void TBannerYonetimi::btnPriorClick()
{
    if (!memBannerLeft.isOpen() || !memBannerRight.isOpen())
        return;
    // Steps both lists back together.
    memBannerLeft.prior();
    memBannerRight.prior();
    goster();
}

void TBannerYonetimi::btnFooterNextClick()
{
    if (!memFooterData.isOpen())
        return;
    if (memFooterData.eof())
        memFooterData.first();
    else
        memFooterData.next();
    goster();
}

void TBannerYonetimi::btnFooterPriorClick()
{
    if (!memFooterData.isOpen())
        return;
    memFooterData.prior();
    goster();
}

// --- Click-through ----------------------------------------------------------------------------

void TBannerYonetimi::aramaKutulariniTemizle()
{
    // Searches the whole window for the quick search box and the brand box and empties both.
    if (auto *edit = m_window.findChild<QLineEdit *>(QStringLiteral("edtHizliArama")))
        edit->clear();
    if (auto *brand = m_window.findChild<QComboBox *>(QStringLiteral("cmbMarka"))) {
        brand->setCurrentIndex(-1);
        brand->setEditText(QString());
    }
}

void TBannerYonetimi::tikla(const TBannerListesi &list, QTimer *timer, bool banner, bool loading)
{
    // The timer is stopped so that the picture does not change while the click is handled.
    timer->stop();
    const TBannerKaydi *row = list.current();
    // An "A" row with search text or a brand switches to the stock list page, fills the search
    // page's fields and presses its search button. A footer click clears the search boxes right
    // after the search.
    if (row && row->ISLINK == QLatin1String("A")) {
        if (!row->ARAMATEXT.isEmpty() || !row->MARKA.isEmpty()) {
            TAramaSayfasi &arama = aramaSayfasi(m_window);
            m_window.showPage(QStringLiteral("tabStokListesi"));
            if (auto *edit = arama.findChild<QLineEdit *>(QStringLiteral("edtHizliArama")))
                edit->setText(row->ARAMATEXT);
            if (auto *brand = arama.findChild<QComboBox *>(QStringLiteral("cmbMarka")))
                brand->setCurrentText(row->MARKA);
            if (auto *bul = arama.findChild<QPushButton *>(QStringLiteral("btnArama")))
                bul->click();
            if (!banner)
                aramaKutulariniTemizle();
        }
    } else if (row && row->ISLINK == QLatin1String("W") && !row->LINK.isEmpty()) {
        // A "W" row opens its link in the external browser only if bannerAdresi turns it into a
        // valid URL.
        const QUrl address = bannerAdresi(row->LINK);
        if (address.isValid())
            openUrlExternally(address);
    }
    // A load that runs switches the rotation on when it ends.
    if (!loading)
        timer->start();
    // A banner click clears the search boxes after the timer is handled, whatever kind of row was
    // clicked.
    if (banner)
        aramaKutulariniTemizle();
}

void TBannerYonetimi::imgLeftBannerDblClick()
{
    // The loading flag tells tikla whether to leave the restart of the timer to the running load.
    tikla(memBannerLeft, bannerTimer(), true, bannerYukleniyor());
}

void TBannerYonetimi::imgRightBannerDblClick()
{
    tikla(memBannerRight, bannerTimer(), true, bannerYukleniyor());
}

void TBannerYonetimi::imgFooterDblClick()
{
    tikla(memFooterData, footerTimer(), false, footerYukleniyor());
}
