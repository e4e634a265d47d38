#pragma once

#include "platform/db/resultset.h"
#include "platform/ui/grid/gridcolumn.h"

class DataGrid;

// A product grid as the search page shows it, with icons drawn here, for the benchmark and the
// screenshot: columns, `count` deterministic rows of parts, and the program's colours and
// hooks (campaign rows, balance colours, the list-price hint).
QList<GridColumn> demoProductColumns();
db::ResultSet demoProductRows(int count);
void styleDemoProductGrid(DataGrid &grid);
