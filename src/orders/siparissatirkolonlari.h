#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QList>

// What the line grids of the order merge and order closing windows share: the names
// ("grdSiparisView…"), fields, captions and formats of their common columns.
namespace SiparisSatirKolonu {
QString ad(const char *name);
GridColumn gizli(GridColumn column);
QString miktarBicimi();
QString fiyatBicimi();

// Belge Tarihi, Belge No, KN, Teslim Tarihi, Stok Kodu, Stok Adı, Miktar, Teslim Miktar,
// Kalan Miktar, in this order.
QList<GridColumn> belgeVeMiktarlar();
GridColumn brutFiyat();
GridColumn sira();
// Hidden: Net Fiyat, Depo Kodu, INC_KEY_NO, in this order.
QList<GridColumn> gizliFiyatDepoAnahtar();
} // namespace SiparisSatirKolonu
