#pragma once

#include <QColor>

// The colours of a grid, filled by its window from the build's appearance settings. The
// defaults are the program's own: white and light grey rows, a blue selected row with white
// text, black header text, a grey cost column and light green campaign rows.
struct GridColors
{
    QColor firstRow = Qt::white;                 // even rows
    QColor nextRow = QColor(0xED, 0xED, 0xED);   // odd rows
    QColor activeRow = QColor(0x20, 0xA0, 0xFF); // the selected row
    QColor activeText = Qt::white;
    QColor text = Qt::black;
    QColor headerText = Qt::black;
    QColor costColumn = QColor(0xCD, 0xCD, 0xCD);
    QColor campaign = QColor(0xC6, 0xFF, 0xC6);
    QColor gridLine = QColor(0xD8, 0xD8, 0xD8);
};

// How one cell is painted. The grid fills it in this order: alternating row colour, the
// column's own style, the row-style hook (campaign rows), the cell-style hook (balance
// colours). A selected row shows the selection colours, except in cells whose hook asked to
// keep their colours (keepOnSelection), as balance cells do.
struct CellStyle
{
    QColor background;
    QColor foreground;
    bool bold = false;
    bool keepOnSelection = false;
};
