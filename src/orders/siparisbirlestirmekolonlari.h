#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QList>

// The 29 columns of the order merge window's line grid. Their positions matter: the waybill
// takes discounts 1 to 6 from positions 16 to 21 and its other values by position too.
namespace SiparisKolon {
enum Konum {
    BelgeTarihi = 0,
    BelgeNo,
    Kn,
    TeslimTarihi,
    StokKodu,
    StokAdi,
    Miktar,
    TeslimMiktar,
    KalanMiktar,
    StokBakiye,
    KesilecekMiktar,
    BrutFiyat,
    Sira,
    TesCariKodu,
    KosulKodu,
    Aciklama,
    Isk1, // 16; İsk 2 .. İsk 6 follow
    NetFiyat = Isk1 + 6,
    DepoKodu,
    IncKeyNo,
    NetTutar,
    EkAlan1,
    VadeTarih,
    VadeGun,
    Sayi
};
} // namespace SiparisKolon

QList<GridColumn> siparisBirlestirmeKolonlari();
