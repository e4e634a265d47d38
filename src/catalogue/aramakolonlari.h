#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QIcon>
#include <QList>

// The columns of the product grid grdAramaView on the search result.
QList<GridColumn> aramaKolonlari();

// The icon of a stock-status code ("1VAR") or of its filter item ("S1"); null when unknown.
QIcon stokDurumIkonu(const QString &code);

// The picture column in list view (IMG as a marker) and in catalogue view (STOK_IMG).
GridColumn resimKolonu(bool katalogGorunum);
