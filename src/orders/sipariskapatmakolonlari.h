#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QList>

// The 16 columns of the order closing list; the closing reads the cells by position.
namespace SiparisKapatmaKolon {
enum : int {
    BelgeTarihi,
    BelgeNo,
    SiparisTuru,
    KN,
    TeslimTarihi,
    StokKodu,
    StokAdi,
    Miktar,
    TeslimMiktar,
    KalanMiktar,
    BrutFiyat,
    Sira,
    NetFiyat, // hidden from here on
    DepoKodu,
    IncKeyNo,
    CariKod,
    Sayi
};
}

QList<GridColumn> siparisKapatmaKolonlari();
