/*
 * Builds and drives the virtual-POS sub-pages of the main window through one TSanalPos per window,
 * which sanalPos finds again by its object name. The object listens for the top tab being shown
 * and for sub-page changes, builds both sub-pages' content on first need, and on each showing
 * either starts a direct payment or loads the second payment page. Payment requests go through
 * OdemeIstekKaydet, and a non-zero number opens the payment page in an embedded view or the user's
 * browser. m_isaret is shared state: OdemeyeYonlendir sets it before showing the page so that the
 * showing consumes it instead of starting a direct payment.
 */
#include "sanalpos.h"

#include "iadesayfasi.h"
#include "posbildirim.h"
#include "posmakbuz.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/shellwidgets.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/web/webbrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The bar above a payment page: its caption and "Sayfayı Yenile".
QPushButton *sayfaCubugu(QVBoxLayout *layout, const QString &caption, const QString &buttonName)
{
    // The object name is the stylesheet selector, so the gradient and border stay on the bar and
    // are not inherited by the icon, label or button inside it.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnlSanalPosCubuk"));
    bar->setStyleSheet(
        QStringLiteral("#pnlSanalPosCubuk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #FFFFFF, stop:1 #E4E4E4); border-bottom: 1px solid #C8C8C8; }"));
    // A plain QWidget paints a stylesheet background only with this attribute.
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *icon = new QLabel;
    icon->setPixmap(shellIcon(QStringLiteral("sanalpos")).pixmap(20, 20));
    auto *label = new QLabel(caption);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto *button = new QPushButton(shellIcon(QStringLiteral("yenile")), s("Sayfayı Yenile"), bar);
    button->setObjectName(buttonName);
    button->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(icon);
    row->addWidget(label);
    row->addStretch();
    row->addWidget(button);
    layout->addWidget(bar);
    return button;
}

// The content widget's name is pageName + "Icerik", and browser() finds it by that name later, so
// the two must stay in step.
QVBoxLayout *sayfaDuzeni(TfrmListeMain &window, const QString &pageName)
{
    auto *content = new QWidget;
    content->setObjectName(pageName + QStringLiteral("Icerik"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TfrmListeMain::setPageContent(window.page(pageName), content);
    return layout;
}

} // namespace

// Parenting to the window ties the object's lifetime to it and lets sanalPos find it with
// findChild.
TSanalPos::TSanalPos(TfrmListeMain &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("SanalPos"));

    QWidget *top = window.page(QStringLiteral("tabSanalPOS"));
    QTabWidget *control = window.pageControl(QStringLiteral("pgcSanalPos"));
    // A sub-page is shown when the tab comes up with it, or when it is chosen on the tab.
    connect(&window, &TfrmListeMain::pageShown, this, [this, top, control](QWidget *shown) {
        if (shown == top)
            sayfaGosterildi(control->currentWidget());
    });
    connect(control, &QTabWidget::currentChanged, this, [this, top, control](int index) {
        if (m_window.workArea()->currentWidget() == top)
            sayfaGosterildi(control->widget(index));
    });
    window.gorunurlukUygula(top);
}

// The two sub-pages' content, built when the tab first comes up or a view is asked for.
void TSanalPos::sayfalariKur()
{
    // m_bilgi is assigned only here, so a non-null value means both pages are already built.
    if (m_bilgi)
        return;
    // "Sanal Pos İşlem": the note that the payment goes on in the browser, until a page is
    // shown in place.
    QVBoxLayout *islem = sayfaDuzeni(m_window, QStringLiteral("tabSanalPosIslem"));
    QPushButton *yenile =
        sayfaCubugu(islem, s("Sanal Pos İşlem"), QStringLiteral("btnSanalPosYenile"));
    m_bilgi = new QLabel(s("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."));
    m_bilgi->setObjectName(QStringLiteral("lblSanalPosBilgi"));
    m_bilgi->setAlignment(Qt::AlignCenter);
    m_bilgi->setWordWrap(true);
    QFont large = m_bilgi->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    large.setBold(true);
    m_bilgi->setFont(large);
    m_bilgi->setStyleSheet(QStringLiteral("color: #1F3B57;"));
    islem->addWidget(m_bilgi, 1);
    // Both refresh buttons go to Yenile, so refreshing "Sanal Pos 2" also starts a direct payment
    // rather than reloading the second page.
    connect(yenile, &QPushButton::clicked, this, &TSanalPos::Yenile);

    QVBoxLayout *ikinci = sayfaDuzeni(m_window, QStringLiteral("tabSanalPos2"));
    QPushButton *yenile2 =
        sayfaCubugu(ikinci, s("Sanal Pos 2"), QStringLiteral("btnSanalPos2Yenile"));
    connect(yenile2, &QPushButton::clicked, this, &TSanalPos::Yenile);
    // This stretch is the spacer that browser() replaces with WebBrowserPos2.
    ikinci->addStretch(1);
    for (const QVBoxLayout *layout : {islem, ikinci})
        m_window.gorunurlukUygula(layout->parentWidget());
}

void TSanalPos::sayfaGosterildi(QWidget *page)
{
    // The pages are built before the session check, so they exist even when no session is open. In
    // that case nothing is loaded and no signal is emitted.
    sayfalariKur();
    if (!page || !m_window.session().SessionOpen)
        return;
    const QString name = page->objectName();
    if (name == QLatin1String("tabSanalPosIslem")) {
        // The mark is consumed by one showing. The order's own page is opened by OdemeyeYonlendir
        // right after it shows the tab.
        if (m_isaret)
            m_isaret = false;
        else
            DirekOdeme();
    } else if (name == QLatin1String("tabSanalPos2")) {
        IkinciOdemeSayfasiYukle();
    }
    // Emitted for any sub-page name, not only the two payment pages, so other sub-pages such as
    // the receipts can load on it.
    emit altSayfaGosterildi(page);
}

void TSanalPos::Yenile()
{
    if (!m_window.session().SessionOpen)
        return;
    if (m_isaret)
        m_isaret = false;
    else
        DirekOdeme();
}

void TSanalPos::DirekOdeme()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm)
        return;
    // ProgramUser is dereferenced without a check. Both callers return first when the session is
    // not open.
    const TProgramUser &user = *m_window.session().ProgramUser;
    OdemeIstegi istek;
    istek.cariKod = user.CariKodu;
    istek.plasiyermi = user.Plasiyermi;
    istek.terminalNo = user.TerninalNo;
    istek.siparisNot = QStringLiteral("DIREK POS");
    istek.gonderenId = user.sessionCode();
    // A result of 0 means the server gave no number, and then no page opens.
    const int odemeNo = OdemeIstekKaydet(dm->dbSirket(), istek);
    if (odemeNo != 0)
        OdemeSayfasiAc(odemeNo);
}

void TSanalPos::OdemeyeYonlendir(const OdemeIstegi &istek)
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm)
        return;
    // Showing the page must not start a direct payment now.
    m_isaret = true;
    m_window.showPage(QStringLiteral("tabSanalPosIslem"));
    if (GradientToolButton *button = m_window.toolButton(QStringLiteral("btnSanalPos"));
        button && button->isCheckable())
        button->setChecked(true);
    const int odemeNo = OdemeIstekKaydet(dm->dbSirket(), istek);
    // Without a number, the tab stays shown, but no message and no page appear.
    if (odemeNo == 0)
        return;
    ShowUyari(s("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), 0);
    OdemeSayfasiAc(odemeNo);
}

void TSanalPos::OdemeSayfasiAc(int odemeNo)
{
    const TProperties &p = m_window.properties();
    const QUrl address = odemeSayfasiAdresi(p.SanalPosUrl, odemeNo);
    // With PosExternal a null view is passed, so sayfaAc opens the address externally and
    // WebBrowserPos is never made; the note stays visible.
    sayfaAc(p.PosExternal ? nullptr : WebBrowserPos(), address);
}

void TSanalPos::IkinciOdemeSayfasiYukle()
{
    const TProperties &p = m_window.properties();
    // An empty second address leaves "Sanal Pos 2" with only its bar and empty space.
    if (p.SanalPOsUrl2.isEmpty())
        return;
    const TProgramUser &user = *m_window.session().ProgramUser;
    const QUrl address =
        ikinciOdemeSayfasiAdresi(p.SanalPOsUrl2, user.sessionCode(), user.CariKodu);
    sayfaAc(p.PosExternal ? nullptr : WebBrowserPos2(), address);
}

void TSanalPos::sayfaAc(WebBrowser *browser, const QUrl &address)
{
    if (!browser) {
        openUrlExternally(address);
        return;
    }
    m_window.WebBrowserOpen(browser, address);
}

WebBrowser *TSanalPos::WebBrowserPos()
{
    sayfalariKur();
    // The view takes the note's place.
    m_bilgi->hide();
    return browser(QStringLiteral("tabSanalPosIslem"), QStringLiteral("WebBrowserPos"));
}

WebBrowser *TSanalPos::WebBrowserPos2()
{
    return browser(QStringLiteral("tabSanalPos2"), QStringLiteral("WebBrowserPos2"));
}

WebBrowser *TSanalPos::browser(const QString &pageName, const QString &name)
{
    sayfalariKur();
    QWidget *page = m_window.page(pageName);
    // Found by object name, so repeated calls return the same view instead of adding another one.
    if (auto *existing = page->findChild<WebBrowser *>(name))
        return existing;
    auto *content = page->findChild<QWidget *>(pageName + QStringLiteral("Icerik"));
    // The static_cast relies on sayfaDuzeni having given every content widget a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    WebBrowser *view = createWebBrowser(content);
    view->setObjectName(name);
    // In place of the note or of the empty space below the bar.
    if (QLayoutItem *last = layout->itemAt(layout->count() - 1); last && last->spacerItem())
        delete layout->takeAt(layout->count() - 1);
    layout->addWidget(view, 1);
    m_window.gorunurlukUygula(content);
    return view;
}

TSanalPos &sanalPos(TfrmListeMain &window)
{
    if (auto *existing = window.findChild<TSanalPos *>(QStringLiteral("SanalPos")))
        return *existing;
    return *new TSanalPos(window);
}

void SanalPosBagla(TfrmListeMain &window)
{
    // The virtual-POS object is created first because the receipts binding needs it to be passed
    // in.
    TSanalPos &pos = sanalPos(window);
    PosMakbuzBagla(window, pos);
    IadeSayfasiBagla(window);
    PosBildirimBagla(window);
}
