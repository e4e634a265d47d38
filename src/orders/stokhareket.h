#pragma once

#include "stokhareketpenceresi.h"

struct TProgramUser;

// "Cari Bazda Stok Hareket": a product's movements with the working account in one ERP year.
// "Cari Kodu" holds only the working account, "Cari Adı" its title; choosing the account or a
// year reads the movements again. A double click on a row shows it in "Stok Hareket Detay".
// Some builds hide the VAT-inclusive and currency price columns.
class TfrmStokHareket : public TStokHareketPenceresi
{
    Q_OBJECT

public:
    TfrmStokHareket(db::Connection &db, const TProgramUser &user, const QString &firma,
                    const QString &stokKodu, const QString &stokAdi, QWidget *parent = nullptr);

    void Yukle() override;
    // "Stok Hareket Detay" of a shown row; nothing without rows.
    void DetayGoster(int row);

private:
    QComboBox *m_cmbCariKodu = nullptr;
};
