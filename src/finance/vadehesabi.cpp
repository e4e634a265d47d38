/*
 * Holds the date arithmetic behind the due-date calculator and the collections summary. VadeHesabi
 * keeps running sums of amounts (T) and of days times amount (W). Each row's average day count is
 * W/T rounded half to even and added to the base date. Rows must therefore be calculated in list
 * order, and yenidenHesapla restarts them from zero. tahsilatOzeti takes the same weighted average
 * over a visit's lines, counting from the start of the given day.
 */
#include "vadehesabi.h"

#include <cmath>

int tamGun(const QDateTime &from, const QDateTime &to)
{
    int days = int(from.date().daysTo(to.date()));
    // Example: from 18:00 to 10:00 three days later, days is 3 and timeDiff is positive, so the
    // result is 2.
    const int timeDiff = from.time().msecsSinceStartOfDay() - to.time().msecsSinceStartOfDay();
    // The part of a day left over goes, toward zero.
    if (days > 0 && timeDiff > 0)
        --days;
    else if (days < 0 && timeDiff < 0)
        ++days;
    return days;
}

long long yuvarlaCift(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    // The tolerance scales with the value, so it stays proportional to the precision a double has
    // at that size.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(value));
    if (std::fabs(fraction - 0.5) <= tolerance) {
        const auto whole = static_cast<long long>(lower);
        return whole % 2 == 0 ? whole : whole + 1;
    }
    return static_cast<long long>(fraction < 0.5 ? lower : lower + 1);
}

void VadeHesabi::ac()
{
    m_sayac = 0;
    temizle();
}

void VadeHesabi::temizle()
{
    m_satirlar.clear();
    m_toplam = 0;
    m_agirlik = 0;
}

void VadeHesabi::hesapla(VadeSatiri &satir)
{
    m_toplam += satir.VD_TUTAR;
    satir.VD_TOPLAM = m_toplam;
    m_agirlik += double(m_baz.daysTo(satir.VD_VADE)) * satir.VD_TUTAR;
    // T is above 0 here: ekle admits only amounts above 0, and every row's amount adds to T.
    satir.VD_GUN = int(yuvarlaCift(m_agirlik / m_toplam));
    satir.VD_ORTVADE = m_baz.addDays(satir.VD_GUN);
}

bool VadeHesabi::ekle(const QDate &vade, double tutar)
{
    if (!(tutar > 0))
        return false;
    VadeSatiri satir;
    satir.INC_KEYNO = ++m_sayac;
    satir.VD_VADE = vade;
    satir.VD_TUTAR = tutar;
    hesapla(satir);
    m_satirlar.append(satir);
    return true;
}

bool VadeHesabi::sil(int row)
{
    if (row < 0 || row >= m_satirlar.size())
        return false;
    m_satirlar.removeAt(row);
    yenidenHesapla();
    return true;
}

void VadeHesabi::yenidenHesapla()
{
    m_toplam = 0;
    m_agirlik = 0;
    for (VadeSatiri &satir : m_satirlar)
        hesapla(satir);
}

VadeHesabi::Sonuc VadeHesabi::sonuc(const QDate &bugun) const
{
    if (m_satirlar.isEmpty())
        return {0, 0, bugun};
    const VadeSatiri &son = m_satirlar.last();
    return {son.VD_TOPLAM, son.VD_GUN, son.VD_ORTVADE};
}

TahsilatOzeti tahsilatOzeti(const QList<TahsilatTutari> &satirlar, const QDate &bugun)
{
    TahsilatOzeti ozet;
    ozet.adet = int(satirlar.size());
    double agirlik = 0;
    // Counting from midnight, any due time on a later day still counts that whole day.
    const QDateTime baslangic(bugun, QTime(0, 0));
    for (const TahsilatTutari &satir : satirlar) {
        ozet.toplam += satir.miktar;
        agirlik += double(tamGun(baslangic, satir.vade)) * satir.miktar;
    }
    // Amounts are money: a total below half a cent is zero, whatever the binary remainder.
    if (ozet.adet > 0 && std::fabs(ozet.toplam) >= 0.005)
        ozet.ortalamaVade = bugun.addDays(yuvarlaCift(agirlik / ozet.toplam));
    return ozet;
}
