#pragma once

#include <QDialog>
#include <QStringList>

class DataGrid;
class GridModel;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

// "Muadil Stok Tanımlama": an office user finds products ("Hızlı Arama", "Marka", "Muadil id",
// "Bul": ap_HizliStok) and puts the selected ones into a new equivalence group or takes them
// out of their groups (the grid's menu, with "Excel'e Aktar"). The search runs once with empty
// criteria when the window opens.
class TfrmStokMuadil : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmStokMuadil(db::Connection &db, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    GridModel *model() const;

    // Fills the brand list and searches with the criteria as they are.
    void Ac();
    // "Bul".
    void Bul();
    // "Seçilenleri Muadil yap" and "Seçilenleri Muadilden Çıkar", after the question.
    void SecilenleriMuadilYap();
    void SecilenleriMuadildenCikar();
    // The stock codes of the selected rows, taken by their field.
    QStringList secilenKodlar() const;

private:
    void setupUi();

    db::Connection &m_db;
    QLineEdit *m_edtHizliArama = nullptr;
    QComboBox *m_cmbMarka = nullptr;
    QLineEdit *m_edtMuadilId = nullptr;
    QPushButton *m_btnBul = nullptr;
    DataGrid *m_grid = nullptr;
};
