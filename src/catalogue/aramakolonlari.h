#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QList>

// The columns of the product grid grdAramaView on the search result.
QList<GridColumn> aramaKolonlari();

// The picture column in list view (IMG as a marker) and in catalogue view (STOK_IMG).
GridColumn resimKolonu(bool katalogGorunum);
