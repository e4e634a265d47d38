#pragma once

#include "stokhareketpenceresi.h"

struct TProgramUser;

// "Stok Hareket": every movement of a product in one ERP year, through ap_GetStokHareket (the
// representative's own accounts for a representative login). Incoming rows are painted light
// red, the others light green; the footer sums the outgoing and incoming quantities and the
// balance.
class TfrmTumStokHareket : public TStokHareketPenceresi
{
    Q_OBJECT

public:
    TfrmTumStokHareket(db::Connection &db, const TProgramUser &user, const QString &stokKodu,
                       const QString &stokAdi, QWidget *parent = nullptr);

    void Yukle() override;

    static const QColor girisRengi; // 12566527: RGB 255, 191, 191
    static const QColor digerRengi; // 12713921: RGB 193, 255, 193

private:
    QString m_plasiyerKodu;
};
