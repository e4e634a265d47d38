#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QIcon>
#include <QList>
#include <QStringList>

#include <memory>

class TProperties;

// What the product grid takes from the settings: captions of the stock-status, balance and
// discount columns, and the equivalents marker's stock distinction.
struct UrunGridAyarlari
{
    // StokDurumCaption, StokDurumCaption1 .. StokDurumCaption3.
    QStringList stokDurumBasliklari = {QStringLiteral("Stok Durumu"), {}, {}, {}};
    // IskKolon1 .. IskKolon7.
    QStringList iskontoBasliklari = {QStringLiteral("İsk1"), QStringLiteral("İsk2"),
                                     QStringLiteral("İsk3"), QStringLiteral("İsk4"),
                                     QStringLiteral("İsk5"), QStringLiteral("İsk6"),
                                     QStringLiteral("İsk7")};
    bool muadilVarYok = false;
    // The caption of the "3ARA" status (the legend label); builds may rename it.
    QString araBasligi = QStringLiteral("Arayınız..");

    static UrunGridAyarlari from(const TProperties &properties);
};

// The columns of the product grid grdAramaView on the search result, every switchable one
// hidden until the user's layout shows it.
QList<GridColumn> aramaKolonlari(const UrunGridAyarlari &ayarlar = UrunGridAyarlari());

// Code-to-icon tables of the product grid's markers (shared with the basket and the legend).
std::shared_ptr<const IconMarkerMap> stokDurumIsaretleri(
    const QString &araBasligi = QStringLiteral("Arayınız.."));
std::shared_ptr<const IconMarkerMap> alimIsaretleri();
std::shared_ptr<const IconMarkerMap> muadilIsaretleri(bool muadilVarYok);
std::shared_ptr<const IconMarkerMap> kampanyaIsaretleri();

// The icon of one of the grid's pictures by its file name ("durum_var", "muadil").
QIcon urunGridIkonu(const QString &name);

// The icon of a stock-status code ("1VAR") or of its filter item ("S1"); null when unknown.
QIcon stokDurumIkonu(const QString &code);

// The picture column in list view (IMG as a marker) and in catalogue view (STOK_IMG).
GridColumn resimKolonu(bool katalogGorunum);
