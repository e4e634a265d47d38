#pragma once

#include <QDialog>
#include <QStringList>

class DataGrid;
class GridModel;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

// What the two stock-movement windows share: the product ("Stok Kodu", "Stok Adı"), the year
// list "Yıl" (TB_STOKTABLO: the year shown, its movement table as the value, the latest year
// chosen), the previous code "Önceki Kodu" with "Önceki kodu ile sorgula", "Tamam" and the
// movement grid. Choosing a year reads the movements again. A database error while reading
// goes to the caller's error handling (the program's error window).
class TStokHareketPenceresi : public QDialog
{
    Q_OBJECT

public:
    DataGrid *grid() const { return m_grid; }
    GridModel *model() const;

    // Fills the year list and the previous code, then reads the movements.
    void Ac();
    // Reads the movements of the code in use for the chosen year.
    virtual void Yukle() = 0;

    // The code in use: the product's own, or its previous code after the switch.
    QString kod() const;
    bool gercekKodMu() const { return m_gercekKod; }
    // "Önceki kodu ile sorgula": nothing without a previous code; otherwise the other code is
    // taken, drawn with a shadow, and the movements are read again.
    void OncekiKodlaSorgula();
    // The chosen year's movement table; the year list's values.
    QString yilDegeri() const;
    QStringList yilDegerleri() const;

protected:
    TStokHareketPenceresi(db::Connection &db, const QString &stokKodu, const QString &stokAdi,
                          QWidget *parent);
    // The header rows above the grid, for the window's own fields.
    QFormLayout *baslik() const { return m_baslik; }
    db::Connection &db() const { return m_db; }

private:
    void golgele();

    db::Connection &m_db;
    bool m_gercekKod = true;
    QFormLayout *m_baslik = nullptr;
    QLineEdit *m_edtStokKodu = nullptr;
    QLineEdit *m_edtStokAdi = nullptr;
    QComboBox *m_cmbYil = nullptr;
    QLineEdit *m_edtOncekiKodu = nullptr;
    QPushButton *m_btnOncekiKod = nullptr;
    QPushButton *m_btnTamam = nullptr;
    DataGrid *m_grid = nullptr;
};
