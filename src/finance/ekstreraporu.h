#pragma once

#include "platform/db/resultset.h"
#include "platform/print/report.h"

#include <QString>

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
