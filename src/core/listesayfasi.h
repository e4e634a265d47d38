#pragma once

class DataGrid;
class QString;
class TfrmListeMain;

// Fills the page `pageName` of the main window with one grid named `gridName`, with a button
// above it when the page is loaded by one (`buttonName`, `buttonCaption`); returns the grid.
DataGrid *gridSayfasi(TfrmListeMain &window, const QString &pageName, const QString &gridName,
                      const QString &buttonName, const QString &buttonCaption);
DataGrid *gridSayfasi(TfrmListeMain &window, const QString &pageName, const QString &gridName);

// True once somebody is logged in; the page loaders do nothing before.
bool oturumAcik(TfrmListeMain &window);
