#include "sepetkurallari.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimal input such as 6.000000001 or 11.999999 comes from typed text and binary doubles; the
// whole number a quantity rounds up to is taken after cutting that noise.
double tamSayiyaYukari(double deger)
{
    const double nearest = std::round(deger);
    if (std::fabs(deger - nearest) < 1e-9)
        return nearest;
    return std::ceil(deger);
}

} // namespace

bool minimumKatiMi(double miktar, double minimum)
{
    const double min = tamSayiyaYukari(minimum);
    if (min <= 1)
        return true;
    // The quantity as typed: 2.5 is no multiple of 3, although it rounds up to one.
    const double kat = miktar / min;
    return std::fabs(kat - std::round(kat)) < 1e-9 * std::max(1.0, std::fabs(kat));
}

bool sepetDegerleriGecerli(double miktar, double cepIsk, double ozelFiyat,
                           SepetDegerHatasi *hata)
{
    SepetDegerHatasi sonuc = SepetDegerHatasi::Yok;
    if (!(miktar > 0) || !std::isfinite(miktar))
        sonuc = SepetDegerHatasi::Miktar;
    else if (!(cepIsk >= 0 && cepIsk <= 100))
        sonuc = SepetDegerHatasi::CepIskonto;
    else if (!(ozelFiyat >= 0) || !std::isfinite(ozelFiyat))
        sonuc = SepetDegerHatasi::OzelFiyat;
    if (hata)
        *hata = sonuc;
    return sonuc == SepetDegerHatasi::Yok;
}

std::optional<double> koliyeTamamla(double miktar, int koliAdedi)
{
    if (koliAdedi < 2 || miktar == koliAdedi)
        return std::nullopt;
    if (std::fmod(tamSayiyaYukari(miktar), koliAdedi) == 0)
        return std::nullopt;
    if (miktar / koliAdedi < 0.5)
        return std::nullopt;
    return tamSayiyaYukari(miktar / koliAdedi) * koliAdedi;
}

double yuvarla2(double deger)
{
    // The decimal value the user sees decides the half: 0.125 is a half, 1.005 (stored as
    // 1.00499…) is taken as the half it was typed as.
    const double scaled = deger * 100;
    const double floor = std::floor(scaled);
    const double diff = scaled - floor;
    double result;
    if (std::fabs(diff - 0.5) < 1e-7)
        result = std::fmod(floor, 2) == 0 ? floor : floor + 1;
    else
        result = std::round(scaled);
    return result / 100;
}

double cepIskontoluFiyat(double netFiyat, double cepIsk)
{
    return yuvarla2(netFiyat * (100 - cepIsk) / 100);
}

double fiyattanCepIskonto(double netFiyat, double fiyat)
{
    if (netFiyat == 0)
        return 0;
    return yuvarla2(100 - fiyat * 100 / netFiyat);
}
