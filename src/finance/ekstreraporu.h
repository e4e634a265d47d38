#pragma once

#include "platform/db/resultset.h"
#include "platform/print/report.h"

#include <QString>

#include <span>

// The account on a printed statement or aging statement.
struct CariBaslik
{
    QString firmaUnvan;
    QString kod;
    QString isim;
    QString adres;
    QString il;
    QString ilce;
    QString tel;
};

// One column of a printed listing: place and width (mm), caption, the data band's template and
// the format of a number column (right-aligned; nullptr: text).
struct RaporKolonu
{
    double x;
    double w;
    const char *baslik;
    const char *alan;
    const char *bicim = nullptr;
};

// The shaded caption row (into `baslik`, at `y`) and the data line (into `veri`) of a listing.
void kolonBantlari(std::span<const RaporKolonu> kolonlar, print::Band &baslik, double y,
                   print::Band &veri);

// An amount as the report variables carry it: number text, formatted by the layout.
QString raporTutari(double value);

// The title band of the statement and aging prints: the distributor, the account's code, name,
// address, district / province and telephone; with `kosul` also "Koşul :" [KOSUL] at the right.
print::Band cariBaslikBandi(bool kosul);
// The account's variables for that band.
void cariBaslikDegiskenleri(print::Report &report, const CariBaslik &cari);
// "Sayfa [Page#] / [TotalPages#]" at the bottom right.
print::Band sayfaAltligi(const QString &solMetin = QString());

// The statement `OncekiSeneHareket`, A4 portrait: one line per row of `rows` (TARIH, BELGE_NO,
// ACIKLAMA, VADE_TARIHI, BORC, ALACAK, BAKIYE; dataset frxGecenSene), the totals and the
// balance (debit minus credit, signed) under the amount columns.
print::Report ekstreRaporu(const db::ResultSet &rows, const CariBaslik &cari, double toplamBorc,
                           double toplamAlacak);
