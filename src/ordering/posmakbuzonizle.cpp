#include "posmakbuzonizle.h"

#include "platform/db/resultset.h"

// The receipt layout comes with the print layer; until then there is nothing to preview.
void PosMakbuzuOnizle(QWidget *parent, const db::ResultSet &rows, int row)
{
    Q_UNUSED(parent)
    Q_UNUSED(rows)
    Q_UNUSED(row)
}
