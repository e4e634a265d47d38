#pragma once

#include <QString>

class DataGrid;
class QWidget;

// The program's two spreadsheet exports, behind every "Excel'e Aktar".
//
// Files are always written as XLSX with the extension ".xlsx", and the save dialog offers that:
// the older XLS format has no writer among the libraries the program uses. A new file replaces
// an older one in one rename, so a failure leaves the older one as it was.

// Asks for a file name (SaveDialogExcel) and writes the whole grid there: its visible columns
// in the order shown, all its rows, and under each row its detail rows. Cancelling writes
// nothing. True when a file was written; a failure is shown to the user as a warning.
bool SaveToExcel(DataGrid *grdMain);

// Writes every field of the grid's result, shown or not, and every row, under the given name
// (extension ".xlsx"). No dialog. True when written; a failure is shown as a warning.
bool ExportViewToExcel(DataGrid *AView, const QString &AFileName);

// The save dialog SaveDialogExcel: the name that will be written (extension ".xlsx"), empty
// when cancelled. A file of that name already there is replaced only when the user says so.
QString AskExcelFileName(QWidget *parent);
// A chosen name with its extension replaced by ".xlsx".
QString ExcelFileName(const QString &chosen);

// Where the save dialog's answer comes from. The default opens the program's file dialog;
// tests install one that answers without a window.
class ExcelSaveDialog
{
public:
    virtual ~ExcelSaveDialog() = default;
    virtual QString fileName(QWidget *parent, const QString &filter) = 0;
};

// Installs a dialog (not owned); nullptr restores the program's own.
void setExcelSaveDialog(ExcelSaveDialog *dialog);

// Makes SaveToExcel the "Excel'e Aktar" of every grid that has no export of its own. Called
// once when the main window is set up.
void installGridExport();
