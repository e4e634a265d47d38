/*
 * Builds the representatives' notices page as a two-column grid and refills it from
 * ap_PlasiyerBildirim. The build registers tabPlasiyerBildirimShow for later showings. That
 * function finds the grid by object name, so it does nothing until the page has been built.
 */
#include "plasiyerbildirim.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridcolumn.h"
#include "platform/ui/grid/gridsummary.h"
#include "reports/raporsayfasi.h"

#include <QHeaderView>

DataGrid *PlasiyerBildirimSayfasiKur(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("tabPlasiyerBildirim"));
    if (!tab)
        return nullptr;
    auto *grid = new DataGrid;
    grid->setObjectName(QStringLiteral("grdPlasiyerBildirim"));
    grid->setColumns({
        GridColumn::text(QStringLiteral("grdPlasiyerBildirimBaslik"), QStringLiteral("BASLIK"),
                         QStringLiteral("Başlık"), 220),
        GridColumn::text(QStringLiteral("grdPlasiyerBildirimAciklama"),
                         QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 700),
    });
    grid->setFooterItems({FooterItem::count(QStringLiteral("grdPlasiyerBildirimAciklama"))});
    grid->setExporter(RaporGorunumAktar);
    // Rows as high as their text.
    grid->setWordWrap(true);
    // With word wrap on, ResizeToContents lets each row grow to the height of its wrapped
    // description.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    TfrmListeMain::setPageContent(tab, grid);
    sayfaGorununce(window, QStringLiteral("tabPlasiyerBildirim"), grid,
                   [&window] { tabPlasiyerBildirimShow(window); });
    return grid;
}

void tabPlasiyerBildirimShow(TfrmListeMain &window)
{
    auto *grid = window.findChild<DataGrid *>(QStringLiteral("grdPlasiyerBildirim"));
    TDataListeModul *dm = window.dataModule();
    if (!grid || !dm || !window.session().SessionOpen)
        return;
    // The procedure runs on every call, so each showing reads the list fresh; without an open
    // session the grid keeps its previous rows.
    grid->setResultSet(dm->dbSirket().query(QStringLiteral("EXEC ap_PlasiyerBildirim")));
}
