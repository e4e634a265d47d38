#pragma once

class DataGrid;
class GridModel;
class TfrmListeMain;

// The finance lists beside the statement, each one procedure into a read-only grid:
// pending cheques and notes (tabEvrakListesi, "Getir"), the BA/BS figures of the working
// account (tabBABS, on every show) and of every account (tabBABSFull, "Yenile"; both pages
// show one result, the one loaded last), the distributor's bank accounts (tabBankaHesaplari
// and the sales-support page "İşlemler", on every show) and the points earned (tabPuan,
// "Getir").

// Has the pages built when one of them first shows (at the main window's creation).
void DigerFinansSayfalariniBagla(TfrmListeMain &window);
// Builds the pages when they are not yet; true when it built them now.
bool digerFinansSayfalari(TfrmListeMain &window);

// "Getir" of the pending documents: "EXEC ap_CekSenet :CARIKOD".
void btnEvrakGetirClick(TfrmListeMain &window);
// "EXEC ap_BABS :CARIKOD" for the working account (tumu false) or every account.
void BABSYukle(TfrmListeMain &window, bool tumu);
// "EXEC ap_BankaBilgileri".
void tabBankaHesaplariShow(TfrmListeMain &window);
// "Getir" of the points: "EXEC ap_Puan :CARIKOD".
void BtnPuanClick(TfrmListeMain &window);

// The grids by page, and the result the two BA/BS grids share.
DataGrid *finansGridi(TfrmListeMain &window, const char *pageName);
GridModel *qryBABS(TfrmListeMain &window);
