#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QList>

class GridModel;
class TGorunum;
struct TProgramUser;
class TProperties;

// The basket grid's columns: "Onay" the only editable one, product data, quantities, the seven
// discount rates under the settings' captions, prices and totals. Markers share the product
// grid's tables; the equivalents marker always tells stock apart.
QList<GridColumn> sepetKolonlari(const TProperties &properties);

// Visibility of the basket's columns after the user's product-grid layout (the matching
// product-grid column is shown or not), the role and rights, and the session's decisions.
void sepetKolonGorunurlugu(GridModel &sepet, const GridModel &urunGrid, const TProgramUser &user,
                           const TGorunum &gorunum);

// The basket's cell styles: campaign rows and balance colours as in the product grid.
void sepetStilleriniKur(GridModel &model);
