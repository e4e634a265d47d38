#pragma once

#include "siparisbakiyepenceresi.h"

#include <QDate>

// "Müşteri bazında sipariş bakiyeleri": the open customer-order balances of one account across
// products (ap_MSiparisBak), always over the whole range 1900-01-01 to 2050-12-31.
class TfrmMusteriSiparisCari : public TSiparisBakiyePenceresi
{
    Q_OBJECT

public:
    static const QDate ilkTarih;
    static const QDate sonTarih;

    TfrmMusteriSiparisCari(const QString &cariKodu, QWidget *parent = nullptr);

    // Reads the balances; database errors are thrown.
    void Ac(db::Connection &db);

private:
    QString m_cariKodu;
};
