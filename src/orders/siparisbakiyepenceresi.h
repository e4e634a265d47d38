#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QDialog>

class DataGrid;

namespace db {
class Connection;
class ResultSet;
} // namespace db

// What the two order-balance windows share: a read-only grid of open customer-order balances
// and "Tamam". The window is loaded (Ac) before it is shown, so a failing procedure reaches the
// error capture instead of an empty window.
class TSiparisBakiyePenceresi : public QDialog
{
    Q_OBJECT

public:
    DataGrid *grid() const { return m_grid; }

protected:
    TSiparisBakiyePenceresi(const QString &name, const QString &caption, const QString &gridName,
                            const QList<GridColumn> &columns, QWidget *parent);
    void goster(const db::ResultSet &rows);
    void showEvent(QShowEvent *event) override;

private:
    DataGrid *m_grid = nullptr;
};
