#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QColor>
#include <QList>

// The line grid of the order detail window, in the order the users know.
QList<GridColumn> siparisDetayKolonlari();

// The light red of a line with a fourth discount (the colour value 9079551: red 255, green and
// blue 138).
QColor dorduncuIskontoRengi();
