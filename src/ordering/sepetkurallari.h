#pragma once

#include <optional>

// The quantity and price rules of an add to the basket, free of windows and data.

// Whether a quantity, as typed, is a whole multiple of the minimum order quantity (rounded up
// to a whole number). A minimum of 1 or less sets no constraint.
bool minimumKatiMi(double miktar, double minimum);

// The values a basket line may hold whatever the user's rights: a quantity above 0, an extra
// discount from 0 to 100 (so the net price never goes below zero) and no negative special
// price. False with the first value that breaks them.
enum class SepetDegerHatasi { Yok, Miktar, CepIskonto, OzelFiyat };
bool sepetDegerleriGecerli(double miktar, double cepIsk, double ozelFiyat,
                           SepetDegerHatasi *hata = nullptr);

// The carton question: when it applies (carton of 2 or more, the quantity is not one carton,
// its whole number is not a multiple of the carton and it is at least half a carton), the
// quantity filled up to whole cartons; otherwise nothing and the quantity stays as entered.
std::optional<double> koliyeTamamla(double miktar, int koliAdedi);

// Rounding to the nearest hundredth, halves to even (0.125 -> 0.12, 0.135 -> 0.14).
double yuvarla2(double deger);

// The price after the representative's extra discount, and the discount a typed price means.
double cepIskontoluFiyat(double netFiyat, double cepIsk);
double fiyattanCepIskonto(double netFiyat, double fiyat);
