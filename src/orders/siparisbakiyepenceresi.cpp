/*
 * Builds the shared dialog for the order-balance windows: a row-selecting grid with the caller's
 * names and columns, placed above the row from tamamSatiri. Subclasses fill the grid through
 * goster, and the dialog centres itself whenever it is shown.
 */
#include "siparisbakiyepenceresi.h"

#include "platform/db/resultset.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/windowhelpers.h"
#include "support/tamamsatiri.h"

#include <QVBoxLayout>

TSiparisBakiyePenceresi::TSiparisBakiyePenceresi(const QString &name, const QString &caption,
                                                 const QString &gridName,
                                                 const QList<GridColumn> &columns, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(gridName);
    m_grid->setColumns(columns);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(tamamSatiri(this));
    resize(820, 420);
}

void TSiparisBakiyePenceresi::goster(const db::ResultSet &rows)
{
    m_grid->setResultSet(rows);
}

void TSiparisBakiyePenceresi::showEvent(QShowEvent *event)
{
    // Centring follows the base handler on every show, not only the first.
    QDialog::showEvent(event);
    centreOnDesktop(this);
}
