#pragma once

#include "platform/db/connectionsettings.h"
#include "platform/db/resultset.h"

#include <QString>
#include <QStringList>

// The statements of the stock-movement windows.

// The movement table of a year as it may follow "FROM ": only a value of the year list
// (TB_STOKTABLO.SIRKET), every part of it a plain name, each part quoted as a name. SQL Server
// also takes a table of another database ("DB..TABLE", "DB.dbo.TABLE"); the embedded engine a
// plain table name only. Anything else throws db::DbError before any SQL runs.
QString hareketTablosu(const QString &deger, const QStringList &yilListesi, db::Engine engine);

// The account window's statement over a movement table (as hareketTablosu gives it): the
// product's movements with the account, type 'N' left out, in date order. The codes are bound
// (STOKKOD, CARIKOD) and compared as they are: '%', '_' and '[' in a code are no patterns.
QString cariStokHareketSorgusu(const QString &tablo);

// The rows with the first sales discount as the windows show it: STHAR_SATISK1 =
// STHAR_SATISK × 100000 (the ERP keeps the rate divided by 100000).
db::ResultSet satisIskontosuEkle(const db::ResultSet &rows);

// Whether the build hides the account window's VAT-inclusive and currency price columns.
bool stokHareketFiyatlariGizli(const QString &firma);
