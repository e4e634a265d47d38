#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>

#include <optional>

// Amount-weighted average due dates, free of windows and data.

// Whole days from `from` to `to`, truncated toward zero: a due date 29 days and 14 hours ahead
// counts 29 days, one 29 days and 14 hours back counts -29. Calendar days, so a change of
// summer time does not cost a day.
int tamGun(const QDateTime &from, const QDateTime &to);

// The nearest whole number, halves to the even neighbour (52.5 -> 52, 15.5 -> 16, -2.5 -> -2).
// A quotient a hair off a half (15.499999999999998 for 15.5) counts as the half.
long long yuvarlaCift(double value);

// One entry of the due-date calculator with its running columns.
struct VadeSatiri
{
    int INC_KEYNO = 0;  // entry number, 1, 2, 3, ... in the order of entry
    QDate VD_VADE;      // the entered due date
    double VD_TUTAR = 0; // the entered amount, above 0
    double VD_TOPLAM = 0; // running total up to this row
    int VD_GUN = 0;       // running weighted average days after the base date
    QDate VD_ORTVADE;     // base date + VD_GUN
};

// The due-date calculator's list: entries of due date and amount against a base date, each
// with the running total, average days and average due date up to it.
class VadeHesabi
{
public:
    // The window is shown: no rows, the entry numbering from 1 again.
    void ac();
    // "Temizle": no rows; the numbering goes on.
    void temizle();

    QDate bazTarih() const { return m_baz; }
    // The base date for the next entry; the rows keep their figures until yenidenHesapla().
    void setBazTarih(const QDate &date) { m_baz = date; }

    // Adds an entry with the next number; an amount of 0 or less adds nothing (false).
    bool ekle(const QDate &vade, double tutar);
    // Deletes a row and recalculates every row; nothing when there is no such row (false).
    bool sil(int row);
    // Every row's running figures again from the first row, against the base date in force.
    void yenidenHesapla();

    const QList<VadeSatiri> &satirlar() const { return m_satirlar; }
    int sayac() const { return m_sayac; }

    // The figures of the result boxes: those of the last row; with no row, total 0, 0 days
    // and `bugun` as the average due date.
    struct Sonuc
    {
        double toplam = 0;
        int ortGun = 0;
        QDate ortVade;
    };
    Sonuc sonuc(const QDate &bugun) const;

private:
    void hesapla(VadeSatiri &satir);

    QList<VadeSatiri> m_satirlar;
    QDate m_baz;
    int m_sayac = 0;
    double m_toplam = 0;  // T
    double m_agirlik = 0; // W, the sum of days x amount
};

// The figures of a visit's collection lines: their count, their total and the average due date
// counted from `bugun`. The average is undefined (none) when there are no lines or the amounts
// add up to 0 (below half a cent).
struct TahsilatOzeti
{
    int adet = 0;
    double toplam = 0;
    std::optional<QDate> ortalamaVade;
};

struct TahsilatTutari
{
    QDateTime vade;
    double miktar = 0;
};

TahsilatOzeti tahsilatOzeti(const QList<TahsilatTutari> &satirlar, const QDate &bugun);
