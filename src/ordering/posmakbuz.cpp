/*
 * The virtual-POS receipts sub-page: a grid of the account's card payments from ap_BankaMakbuz.
 * Its context-menu entry or a double-click previews the current row's receipt through
 * MakbuzOnizle. posMakbuzSayfasi builds the page inside tabPosMakbuz once and wires it to reload
 * whenever TSanalPos reports that tab shown. PosMakbuzBagla handles only the first showing, when
 * no page exists yet.
 */
#include "posmakbuz.h"

#include "makbuzraporu.h"
#include "sanalpos.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    // Converts the UTF-8 source captions so their Turkish letters come through intact.
    return QString::fromUtf8(text);
}

QList<GridColumn> makbuzKolonlari()
{
    const QString para = QStringLiteral(",0.00;-,0.00");
    return {
        GridColumn::text(QStringLiteral("grdMakbuzCariKod"), QStringLiteral("CARI_KOD"),
                         s("Cari Kod"), 90),
        GridColumn::text(QStringLiteral("grdMakbuzCariIsim"), QStringLiteral("CARI_ISIM"),
                         s("Cari Ünvan"), 220),
        GridColumn::dateTime(QStringLiteral("grdMakbuzTarih"), QStringLiteral("ISLEMTARIHI"),
                             s("İşlem Tarihi"), 145),
        GridColumn::text(QStringLiteral("grdMakbuzBanka"), QStringLiteral("BANKAADI"), s("Banka"),
                         120),
        GridColumn::number(QStringLiteral("grdMakbuzTaksit"), QStringLiteral("TAKSITSAYISI"),
                           s("Taksit"), QStringLiteral("0"), 50),
        GridColumn::text(QStringLiteral("grdMakbuzKartSahibi"),
                         QStringLiteral("KARTUZERINDEKIISIM"), s("Kart Sahibi"), 140),
        GridColumn::text(QStringLiteral("grdMakbuzKartNo"), QStringLiteral("KARTNO"), s("Kart No"),
                         140),
        GridColumn::text(QStringLiteral("grdMakbuzOnayKodu"), QStringLiteral("ONAYKODU"),
                         s("Provizyon No"), 90),
        GridColumn::number(QStringLiteral("grdMakbuzIslemNo"), QStringLiteral("ISLEMNO"),
                           s("İşlem No"), QStringLiteral("0"), 70),
        GridColumn::money(QStringLiteral("grdMakbuzTutar"), QStringLiteral("TUTAR"), s("Tutar"),
                          para, 100),
        GridColumn::money(QStringLiteral("grdMakbuzKomisyonlu"), QStringLiteral("KOMISYONLUTUTAR"),
                          s("Komisyonlu Tutar"), para, 110),
        GridColumn::text(QStringLiteral("grdMakbuzIpAdres"), QStringLiteral("IPADRES"),
                         s("IP Adresi"), 110),
    };
}

} // namespace

TPosMakbuzSayfasi::TPosMakbuzSayfasi(TfrmListeMain &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("pnlPosMakbuz"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPosMakbuz"));
    m_grid->setColumns(makbuzKolonlari());
    // The footer counts the payments under the account-code column and totals the amounts under
    // Tutar.
    m_grid->setFooterItems(
        {FooterItem::count(QStringLiteral("grdMakbuzCariKod")),
         FooterItem::sum(QStringLiteral("grdMakbuzTutar"), QStringLiteral(",0.00;-,0.00"))});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    QMenu *menu = m_grid->contextMenu();
    // The grid's own export and copy entries are hidden, so the menu offers only the entries added
    // below.
    m_grid->exportAction()->setVisible(false);
    m_grid->copyAction()->setVisible(false);
    QAction *makbuz = menu->addAction(s("Sanal Pos Makbuz"));
    makbuz->setObjectName(QStringLiteral("mnSanalPosMakbuz"));
    connect(makbuz, &QAction::triggered, this, &TPosMakbuzSayfasi::MakbuzGoster);
    QAction *muafakatname = menu->addAction(s("Muafakatname"));
    muafakatname->setObjectName(QStringLiteral("mnMuafakatname"));
    // Double-clicking a row and choosing the menu entry both show the receipt of the current row.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TPosMakbuzSayfasi::MakbuzGoster);
}

void TPosMakbuzSayfasi::Yukle()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen)
        return;
    // Reads only the logged-in account's payments, with KOD set to its account code; each call
    // replaces the grid's rows.
    m_grid->setResultSet(
        dm->dbSirket().query(QStringLiteral("EXEC ap_BankaMakbuz :KOD"),
                             {{QStringLiteral("KOD"), m_window.session().ProgramUser->CariKodu}}));
    const int rows = m_grid->gridModel()->rowCount();
    // Selecting the last row gives MakbuzGoster a current row right after loading, so the menu
    // works without a click first.
    if (rows > 0)
        m_grid->setCurrentIndex(m_grid->gridModel()->index(rows - 1, 0));
}

void TPosMakbuzSayfasi::MakbuzGoster()
{
    const GridModel *model = m_grid->gridModel();
    const QModelIndex current = m_grid->currentIndex();
    if (model->rowCount() == 0 || !current.isValid())
        return;
    // dataRow maps the grid's row to the result-set row that MakbuzOnizle indexes. The main window
    // is passed as the parent so the receipt reads that window's settings file.
    MakbuzOnizle(&m_window, model->resultSet(), model->dataRow(current.row()));
}

TPosMakbuzSayfasi &posMakbuzSayfasi(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("tabPosMakbuz"));
    // Returns the page already in the tab, so the page and its reload connection are made only
    // once.
    if (auto *existing = tab->findChild<TPosMakbuzSayfasi *>())
        return *existing;
    auto *page = new TPosMakbuzSayfasi(window);
    TfrmListeMain::setPageContent(tab, page);
    // The connection's context is the page, so the connection ends when the page is destroyed; it
    // reloads the page on every later showing of the tab.
    QObject::connect(&sanalPos(window), &TSanalPos::altSayfaGosterildi, page,
                     [page, tab](QWidget *shown) {
                         if (shown == tab)
                             page->Yukle();
                     });
    return *page;
}

void PosMakbuzBagla(TfrmListeMain &window, TSanalPos &sanalPos)
{
    // Built when its sub-page first shows (the page connects its own later shows).
    QWidget *tab = window.page(QStringLiteral("tabPosMakbuz"));
    QObject::connect(&sanalPos, &TSanalPos::altSayfaGosterildi, &window,
                     [&window, tab](QWidget *shown) {
                         // Acts only while the tab has no page: it builds and loads the page for
                         // the first showing, and on later showings the page's own connection
                         // reloads it.
                         if (shown == tab && !tab->findChild<TPosMakbuzSayfasi *>())
                             posMakbuzSayfasi(window).Yukle();
                     });
}
