#pragma once

#include "siparisbakiyepenceresi.h"

// "Müşteri Sipariş Bakiyeleri": the open customer-order balances of one product across
// customers (ap_StokMusteriSiparis, every branch).
class TfrmMusteriSiparis : public TSiparisBakiyePenceresi
{
    Q_OBJECT

public:
    TfrmMusteriSiparis(const QString &stokKodu, QWidget *parent = nullptr);

    // Reads the balances; database errors are thrown.
    void Ac(db::Connection &db);
    const QString &stokKodu() const { return m_stokKodu; }

private:
    QString m_stokKodu;
};
