/*
 * Helpers of the ERP document types: the FTIRSIP code, the error wrapper and a line's saved net
 * price.
 */
#include "erpbelge.h"

namespace erp {

QString ftirsip(BelgeTipi tip)
{
    return tip == BelgeTipi::MusteriSiparisi ? QStringLiteral("6") : QStringLiteral("3");
}

ErpHatasi::ErpHatasi(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

double Kalem::kaydedilecekNetFiyat() const
{
    if (netFiyat)
        return *netFiyat;
    // Discounts compound: a gross price of 100 with 10 and 5 gives 100 × 0.9 × 0.95 = 85.5; zero
    // entries leave the price unchanged.
    double fiyat = brutFiyat;
    for (double oran : iskonto)
        fiyat *= 1.0 - oran / 100.0;
    return fiyat;
}

} // namespace erp
