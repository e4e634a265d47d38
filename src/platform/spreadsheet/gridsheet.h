#pragma once

#include <QString>

class DataGrid;

// What of a grid goes into the sheet.
struct SheetContent
{
    // Every field and every row of the result, shown or not, in the result's own order; else
    // the visible columns and the rows as shown.
    bool allFields = false;
    bool details = true; // each row's detail rows below it (master-detail grids)
};

// Writes a grid to an XLSX file: a header row of captions, then the rows in the order shown.
// Text columns stay text ("00123" keeps its zeros), amounts and quantities are numbers with
// the column's display format, dates are dates, ticks are TRUE/FALSE, markers their text or
// code; pictures are left out. Returns false with the reason in `error` (nothing is written
// then); `notice` gets a remark for the user when the file was written with texts cut to a
// cell's limit.
bool writeGridSheet(const DataGrid &grid, const QString &fileName, const SheetContent &content,
                    QString *error, QString *notice = nullptr);

// A date format of the grids ("dd.MM.yyyy HH:mm") in spreadsheet notation ("dd.mm.yyyy hh:mm").
QString spreadsheetDateFormat(const QString &format);
