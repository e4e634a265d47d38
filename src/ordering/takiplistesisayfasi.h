#pragma once

class DataGrid;
class TfrmListeMain;

// The watch-list pages: "Takip Edilecek Stok Listesi" (tabTakipListesi) lists the working
// account's watched products when it is shown, and "Satır Sil" takes one off after a question;
// "Takip Listesi Kontrol" (tabTakipListesiKontrol) lists the watch lists of the
// representative's accounts with "Yenile".

void TakipListesiSayfalariniKur(TfrmListeMain &window);

// Showing tabTakipListesi: "EXEC ap_TakipListesi :CARIKOD".
void TakipListesiYukle(TfrmListeMain &window);
// "Satır Sil" of tabTakipListesi.
void TakipListesiSatirSil(TfrmListeMain &window);
// "Yenile" of tabTakipListesiKontrol: "EXEC ap_TakipListesiTum :PLASIYERKODU".
void btnTakipListesiKontrolClick(TfrmListeMain &window);

// The two pages' grids, the pages built first when they are not yet.
DataGrid *takipListesiGridi(TfrmListeMain &window);
DataGrid *takipListesiKontrolGridi(TfrmListeMain &window);
