#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QList>

// The columns of the order lists.

// The approval list "Sipariş Onay", fifteen columns in order, "Sebep" hidden; the "Kilit" cell
// of an order whose lock state is not "H" shows the lock reason as its hint.
QList<GridColumn> siparisOnayKolonlari();

// The order lists of an account ("Onaylanmamış Siparişler", "Onaylanmış Siparişler"): the
// orders, and their lines in the level "Stok Bilgileri". `grid` names the master grid; the
// columns of the transferred list add the transfer's data to the orders and who recorded and
// sent each line.
QList<GridColumn> siparisListesiKolonlari(const QString &grid, bool aktarilan);
QList<GridColumn> siparisSatirKolonlari(const QString &grid, bool aktarilan);

// The balance windows: one product across customers, and one account across products.
QList<GridColumn> stokMusteriSiparisKolonlari();
QList<GridColumn> musteriSiparisCariKolonlari();
