/*
 * Trims a DataGrid's context menu: the copy entry is hidden and detached, export follows the flag,
 * and the menu is turned off when empty.
 */
#include "gridmenusu.h"

#include "datagrid.h"

#include <QAction>
#include <QMenu>

void gridMenusunuSinirla(DataGrid *grid, bool excelAktar)
{
    grid->copyAction()->setVisible(false);
    grid->removeAction(grid->copyAction());
    grid->exportAction()->setVisible(excelAktar);
    bool entries = false;
    for (const QAction *action : grid->contextMenu()->actions())
        entries = entries || (action->isVisible() && !action->isSeparator());
    grid->setContextMenuPolicy(entries ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}
