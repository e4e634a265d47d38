#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TfrmListeMain;
struct TProgramUser;

namespace db {
class Connection;
}

// "Takip Listesine Ekle": one product on the working account's watch list with the quantity
// wanted. "Takibe Ekle" refuses a product the account already watches (the caution closes the
// window) and a quantity of 0 (the focus goes back to it); "İptal" closes without writing.
class TfrmTakipListesiEkle : public QDialog
{
    Q_OBJECT

public:
    TfrmTakipListesiEkle(db::Connection &db, const TProgramUser &user, const QString &stokKodu,
                         const QString &stokAdi, QWidget *parent = nullptr);

    // "Takibe Ekle"; true when the row was written.
    bool btnTakibeEkleClick();

    QSpinBox *edtMiktar() const { return m_edtMiktar; }

private:
    db::Connection &m_db;
    const TProgramUser &m_user;
    const QString m_stokKodu;
    QSpinBox *m_edtMiktar = nullptr;
    QPushButton *m_btnEkle = nullptr;
    QPushButton *m_btnIptal = nullptr;
};

// The window for a product, modally; true when the product was put on the watch list. The
// entry of the product grid's and the order balances' "Takip Listesine Ekle".
bool TakipListesineEkle(TfrmListeMain &window, const QString &stokKodu, const QString &stokAdi);
