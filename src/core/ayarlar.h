#pragma once

#include "session.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace db {
class Connection;
class ResultSet;
} // namespace db

// Values of tb_ayarlar that only the main window's screen uses: they have no member in
// TProperties or TAyar.
struct TAyarEkran
{
    bool IsKatalog = false;    // ISKATALOG: btnTaccat visible
    QString KatalogName;       // KATALOG_NAME: caption of btnTaccat
    QString PrgBilgi;          // PRG_BILGI: last status-bar panel
    bool MusteriIsim = false;  // MUSTERIISIM: customer-name bar visible
    bool YuruyenYazi = false;  // YURUYENYAZI: scrolling text shown and its timer on
    QByteArray PosImage;       // POS_IMAGE: picture of "Sanal Pos Duyuru"; empty when null
    bool FiyatSekmesi = false; // FIYATSEKMESI: price information panel pnlIskonto visible
    bool UstBanner = false;    // USTBANNER: banner timer started
};

// The settings row of "select * from tb_ayarlar", assigned column by column in the order of
// the table (bits as Booleans, "E"-flags compared exactly with "E", texts, numbers, the
// picture). A column the row lacks throws db::DbError; what was assigned before it stays.
TAyarEkran AyarlariOku(const db::ResultSet &rows, TProperties &properties, TAyar &ayar);

// The delivery points: TB_SUBELER with more than one delivery point, else the single one of
// tb_ayarlar.
QList<TSevkiyatYeri> SevkiyatYerleriOku(db::Connection &connection, bool cokluSube);

// "E" exactly: "e", "Evet" or an empty value are off.
bool EvetMi(const QVariant &value);
