#pragma once

#include <QDialog>

class DataGrid;
class GridModel;
class QLabel;
struct TProgramUser;

namespace db {
class Connection;
class ResultSet;
} // namespace db

// "Sipariş Bakiye İşlemleri": every row of the balances list, each to be marked "İptal Et" or
// "Sevk Et" with a note; "Kaydet" writes the decided rows as open balance decisions.
class TfrmSiparisBakiyeIslem : public QDialog
{
    Q_OBJECT

public:
    // bakiyeGorunur: the balances list shows its balance column.
    TfrmSiparisBakiyeIslem(db::Connection &db, const TProgramUser &user,
                           const db::ResultSet &bakiyeler, bool bakiyeGorunur,
                           QWidget *parent = nullptr);

    // "Kaydet": the checks, the question, every decided row in one transaction, close. False
    // when nothing was written.
    bool Kaydet();

    DataGrid *grid() const { return m_grid; }
    GridModel &model() const;
    // The open amount of the "SEVK" rows.
    double secilenlerinTutari() const;

private:
    void tutariGoster();

    db::Connection &m_db;
    const TProgramUser &m_user;
    DataGrid *m_grid = nullptr;
    QLabel *m_lblTutar = nullptr;
};
