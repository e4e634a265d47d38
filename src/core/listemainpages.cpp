// The pages of pgcWorkArea and their sub-pages.

#include "listemain.h"

#include "katalogsayfasi.h"
#include "shellwidgets.h"
#include "uistore.h"

#include "platform/web/webbrowser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A tab of a page control: objectName, tab caption, and whether the tab starts visible. A hidden
// tab stays in the control and keeps its index.
struct SubPage
{
    const char *name;
    const char *caption;
    bool visible;
};

// One page of pgcWorkArea. A page with a pageControl gets a QTabWidget of its subPages, and each
// sub-page reuses the page's icon.
struct PageEntry
{
    const char *name;
    const char *caption;
    const char *icon;
    const char *pageControl; // nullptr: the page has no sub-pages
    std::initializer_list<SubPage> subPages;
};

// The order here is the order of widgets in pgcWorkArea. page() and showPage find entries by
// objectName, so a repeated name would resolve to only one of them.
const PageEntry pageEntries[] = {
    {"tabArama", "Arama", "arama", "pgcArama",
     {{"tabStokListesi", "Stok Listesi", true}, {"tabOemNumaralari", "OEM Numaraları", true}}},
    {"tabSepet", "Sepet", "sepet", nullptr, {}},
    {"tabSiparis", "Sipariş", "siparis", "pgcSiparis",
     {{"tab_bekleyensiparistakibi", "Onaylanmamış Siparişler", true},
      {"tab_onaylanmissiparistakibi", "Onaylanmış Siparişler", true},
      {"tabTakipListesi", "Takip Edilecek Stok Listesi", true},
      {"tab_SiparisBakiye", "Sipariş Bakiyeleri", true}}},
    {"tabStok", "Stok", "stok", "pgcStok",
     {{"tabBugunGiren", "Bugün Giren Ürünler", true},
      {"tabEnCokSatan", "En Çok Satan Ürünler", true},
      {"tabMarkaSatis", "Marka Satış Analizi", true}}},
    {"tabFinans", "Finans", "finans", "pgcFinans",
     {{"tabCariHareket", "Cari Hareket", true},
      {"tabYaslandirma", "Yaşlandırma Hesaplama", false},
      {"tabEvrakListesi", "Beklemedeki Evrak Listesi", true},
      {"tabBABS", "BA / BS", true},
      {"tabBankaHesaplari", "Banka Hesapları", true},
      {"tabPuan", "Kazanılan Puanlar", true}}},
    {"tabTeccat", "Katalog", "teccat", nullptr, {}},
    {"tabKatalog", "Kataloglar", "katalog", nullptr, {}},
    {"tabPlasiyer", "Plasiyer", "plasiyer", "pgcPlasiyer",
     {{"tabPlsSiparisAnaliz", "Plasiyer Sipariş Analiz", true},
      {"tabPlasiyerBildirim", "Plasiyer Bildirim Ekranı", true},
      {"tabTahsil", "Tahsilat Listesi", true},
      {"tabHareketsizStok", "Hareketsiz Stok", true},
      {"tabFiyatDegisen", "Fiyatı Değişen Ürünler", true},
      {"tabMusteriSiparisBakiye", "Müşteri Sipariş Bakiyeleri", true},
      {"tabTakipListesiKontrol", "Takip Listesi Kontrol", true},
      {"tabPlsSanalPos", "Sanal POS Raporu", true},
      {"tabPlasiyerPrim", "Plasiyer Prim Hesabı", true},
      {"tabBolgeYaslandirma", "Bölge Yaşlandırma Listesi", true},
      {"tabPlsMarkaAnaliz", "Marka Satış Analizi", true},
      {"tabTahsilatAnalizi", "Tahsilat ve İade Analizi", true},
      {"tabAramaSorgulama", "Arama Sorgulama", true},
      {"tabOnlineMusteri", "Online Müşteri", true},
      {"tabPlasiyerIrsaliye", "Bekleyen İrsaliyeler", true}}},
    {"tabSatisDestek", "Satış Destek", "satisdestek", "pgcSatisDestek",
     {{"tabSiparisOnay", "Sipariş Onay", true},
      {"tabSiparisBakiyeIslem", "Sipariş Bakiye İşlemleri", true},
      {"tabSevkeHazir", "Sevke Hazır", true},
      {"tabSevkEdilemeyen", "Sevk Edilemeyen", true},
      {"tabTumPlsPrim", "Tüm Plasiyer Prim Hesabı", true},
      {"tabKritikStok", "Kritik Stok Raporu", true},
      {"tabMarkaAnaliz", "Marka Satiş Analizi", true},
      {"tabBABSFull", "BA - BS", true},
      {"tabIslemler", "İşlemler", true}}},
    {"tabSanalPOS", "Sanal Pos", "sanalpos", "pgcSanalPos",
     {{"tabSanalPosDuyuru", "Sanal Pos Duyuru", true},
      {"tabSanalPosIslem", "Sanal Pos İşlem", true},
      {"tabSanalPos2", "Sanal Pos 2", false},
      {"tabPosMakbuz", "Pos Makbuzları", true}}},
    {"TabIade", "İade", "iade", nullptr, {}},
    {"tabKampanya", "Kampanya", "kampanya", "pgcKampanya", {{"tabDosyalar", "Dosyalar", true}}},
    {"TabOemFiyatlar", "Oem Fiyatlar", "oem", nullptr, {}},
    {"tabOemWeb", "Oem Fiyatlar", "oem", nullptr, {}},
};

} // namespace

// The page is appended to the end of the stack and shows the ShellPage's icon and caption until
// content is added.
QWidget *TfrmListeMain::addPage(const QString &name, const QString &caption, const QString &icon)
{
    auto *page = new ShellPage(icon, caption, m_pgcWorkArea);
    page->setObjectName(name);
    m_pgcWorkArea->addWidget(page);
    return page;
}

// The tab widget becomes the page's content through setPageContent, so it is placed in the page's
// box layout like any feature content.
QTabWidget *TfrmListeMain::addPageControl(QWidget *page, const QString &name)
{
    auto *control = new QTabWidget(page);
    control->setObjectName(name);
    // Framed tabs; applyAppearance later gives these controls the shell's tab style.
    control->setDocumentMode(false);
    setPageContent(page, control);
    return control;
}

// addTab reparents the sub-page into the tab widget's inner QStackedWidget. That is why page()
// accepts a widget whose parent is any QStackedWidget, and why showPage looks two levels up to
// reach the QTabWidget.
QWidget *TfrmListeMain::addSubPage(QTabWidget *control, const QString &name,
                                   const QString &caption, const QString &icon)
{
    auto *page = new ShellPage(icon, caption, control);
    page->setObjectName(name);
    control->addTab(page, caption);
    return page;
}

// Adds content to the page's box layout, creating a vertical one with 4-pixel margins on first
// use. A second call places new content below the first rather than replacing it.
void TfrmListeMain::setPageContent(QWidget *page, QWidget *content)
{
    // A page shows its empty state until it holds a widget; content is laid out top to bottom.
    auto *layout = qobject_cast<QBoxLayout *>(page->layout());
    if (!layout) {
        layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
    }
    content->setParent(page);
    layout->addWidget(content);
}

void TfrmListeMain::setupPages()
{
    for (const PageEntry &item : pageEntries) {
        const QString icon = QLatin1String(item.icon);
        QWidget *page = addPage(QLatin1String(item.name), QString::fromUtf8(item.caption), icon);
        if (!item.pageControl)
            continue;
        QTabWidget *control = addPageControl(page, QLatin1String(item.pageControl));
        for (const SubPage &sub : item.subPages) {
            addSubPage(control, QLatin1String(sub.name), QString::fromUtf8(sub.caption), icon);
            // count() - 1 is the index of the tab just added, so each visibility flag goes to its
            // own tab.
            control->setTabVisible(control->count() - 1, sub.visible);
        }
    }
    setupCatalogPages();

    // The OEM price form (its button is never shown).
    auto *oemForm = new QWidget;
    oemForm->setObjectName(QStringLiteral("pnlOemSorgu"));
    auto *oemLayout = new QFormLayout(oemForm);
    auto *title = new QLabel(QStringLiteral("Oem Sorgulama"), oemForm);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    oemLayout->addRow(title);
    auto *oemEdit = new QLineEdit(oemForm);
    oemEdit->setObjectName(QStringLiteral("edtOemNo"));
    oemLayout->addRow(QStringLiteral("Oem No"), oemEdit);
    auto *vehicle = new QComboBox(oemForm);
    vehicle->setObjectName(QStringLiteral("cmbOemArac"));
    oemLayout->addRow(QStringLiteral("Araç"), vehicle);
    auto *find = new QPushButton(QStringLiteral("Bul"), oemForm);
    find->setObjectName(QStringLiteral("btnOemBul"));
    oemLayout->addRow(find);
    setPageContent(page(QStringLiteral("TabOemFiyatlar")), oemForm);

    // "Dosyalar" of the campaign page: its refresh button has nothing to refresh.
    auto *files = new QWidget;
    auto *filesLayout = new QVBoxLayout(files);
    auto *refresh = new QPushButton(shellIcon(QStringLiteral("yenile")),
                                    QStringLiteral("Sayfayı Yenile"), files);
    refresh->setObjectName(QStringLiteral("btnKampanyaYenile"));
    filesLayout->addWidget(refresh, 0, Qt::AlignLeft);
    // The inner ShellPage fills the space under the refresh button and gets the stretch.
    filesLayout->addWidget(new ShellPage(QStringLiteral("kampanya"), QStringLiteral("Dosyalar")),
                           1);
    setPageContent(page(QStringLiteral("tabDosyalar")), files);

    // tabArama is already current as the first page added, and the connection below is made
    // afterwards, so start-up emits no pageShown.
    m_pgcWorkArea->setCurrentWidget(page(QStringLiteral("tabArama")));
    // Connected after the handler in setupCatalogPages, and Qt calls slots in connection order. So
    // a catalogue page is already built when this runs and when features receive pageShown. Each
    // visit to tabTeccat sets its address again from the settings (empty while Ayar is null)
    // before its pageShown.
    connect(m_pgcWorkArea, &QStackedWidget::currentChanged, this, [this](int index) {
        QWidget *shown = m_pgcWorkArea->widget(index);
        const QString name = shown->objectName();
        if (name == QLatin1String("tabArama")) {
            if (auto *edit = findChild<QWidget *>(QStringLiteral("edtHizliArama")))
                edit->setFocus();
        } else if (name == QLatin1String("tabTeccat")) {
            teccatSayfasi()->setAddress(m_session.Ayar ? m_session.Ayar->katalogAdresi
                                                       : QString());
            teccatSayfasi()->pageShown();
        }
        emit pageShown(shown);
    });
}

// Only builds the page; it is connected before setupPages' own handler, so building comes first.
void TfrmListeMain::setupCatalogPages()
{
    // The catalogue pages are built when first needed: most sessions never open them.
    connect(m_pgcWorkArea, &QStackedWidget::currentChanged, this, [this](int index) {
        const QString name = m_pgcWorkArea->widget(index)->objectName();
        if (name == QLatin1String("tabKatalog"))
            katalogSayfasi();
        else if (name == QLatin1String("tabTeccat"))
            teccatSayfasi();
    });
}

// The first call creates the page and puts it on tabKatalog; later calls return the same instance.
// The grid layout is restored only if the UI store already exists at that first call.
TKatalogSayfasi *TfrmListeMain::katalogSayfasi()
{
    if (!m_katalog) {
        m_katalog = new TKatalogSayfasi;
        m_katalog->setNavigator([this](WebBrowser *browser, const QUrl &address) {
            WebBrowserOpen(browser, address);
        });
        setPageContent(page(QStringLiteral("tabKatalog")), m_katalog);
        if (m_uiStore)
            m_uiStore->restoreView(m_katalog->grid());
    }
    return m_katalog;
}

// Built once like the catalogue list, but no grid view is restored from the store.
TTeccatSayfasi *TfrmListeMain::teccatSayfasi()
{
    if (!m_teccat) {
        m_teccat = new TTeccatSayfasi;
        m_teccat->setNavigator([this](WebBrowser *browser, const QUrl &address) {
            WebBrowserOpen(browser, address);
        });
        setPageContent(page(QStringLiteral("tabTeccat")), m_teccat);
    }
    return m_teccat;
}

// findChild searches all descendants recursively. The parent check keeps only direct pages of
// pgcWorkArea and sub-pages held in a tab widget's inner stack.
QWidget *TfrmListeMain::page(const QString &name) const
{
    auto *found = m_pgcWorkArea->findChild<QWidget *>(name);
    // Only pages and sub-pages, not some control that happens to share the name.
    if (found && (found->parentWidget() == m_pgcWorkArea
                  || qobject_cast<QStackedWidget *>(found->parentWidget()))) {
        return found;
    }
    return nullptr;
}

QTabWidget *TfrmListeMain::pageControl(const QString &name) const
{
    return m_pgcWorkArea->findChild<QTabWidget *>(name);
}

// An unknown name does nothing. Example: for tabCariHareket the chain is tabCariHareket, the inner
// stack, pgcFinans, then tabFinans under pgcWorkArea. The loop below finds pgcFinans two levels
// up, selects tabCariHareket in it, and pgcWorkArea then shows tabFinans. Only the innermost tab
// widget is switched.
void TfrmListeMain::showPage(const QString &name)
{
    QWidget *target = page(name);
    if (!target)
        return;
    // A sub-page: select it in its page control, then show the page that holds the control.
    QWidget *topPage = target;
    while (topPage->parentWidget() && topPage->parentWidget() != m_pgcWorkArea)
        topPage = topPage->parentWidget();
    if (topPage != target) {
        for (QWidget *w = target; w && w != topPage; w = w->parentWidget()) {
            if (auto *control = qobject_cast<QTabWidget *>(w->parentWidget()
                                                               ? w->parentWidget()->parentWidget()
                                                               : nullptr)) {
                control->setCurrentWidget(w);
                break;
            }
        }
    }
    m_pgcWorkArea->setCurrentWidget(topPage);
}

QString TfrmListeMain::currentPageName() const
{
    // Empty when the stack holds no page.
    QWidget *current = m_pgcWorkArea->currentWidget();
    return current ? current->objectName() : QString();
}
