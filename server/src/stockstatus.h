#pragma once

#include <QString>

namespace server {

// Stock status of a product in one warehouse, as a code of a digit and a short tag:
//   "1VAR"  the balance is above the critical level
//   "2KRT"  some stock, at or below the critical level
//   "3MAL"  none, but goods are in receipt
//   "3YOL"  none, but goods are on the way
//   "3ARA"  none; the product is obtained on request (TEDARIK_TIPI 'A': call us)
//   "4SU"   none; the product is ordered for the customer (TEDARIK_TIPI 'S')
//   "5YOK"  none
// The same rule as the view VW_STOKDURUM; a warehouse without a stock row has no stock.

// The status as an SQL expression over a tb_stokdepo row (alias `stock`, NULL columns when the
// warehouse has no row) and the product's tb_stoksabit row (alias `product`).
QString stockStatusExpression(const QString &stock, const QString &product);

// The code of a stock-status filter item of the search panel: "S1" "1VAR", "S2" "2KRT",
// "S3" "3YOL", "S4" "4SU", "S5" "5YOK", "S6" "3ARA", "S7" "3MAL" (any case, blanks ignored).
// Empty for the blank item and for anything else; see isStockStatusFilterItem().
QString stockStatusOfFilterItem(const QString &item);
bool isStockStatusFilterItem(const QString &item);

} // namespace server
