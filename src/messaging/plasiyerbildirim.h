#pragma once

class DataGrid;
class TfrmListeMain;

// "Plasiyer Bildirim Ekranı": the notices to the representatives (ap_PlasiyerBildirim), read
// each time the page is shown. Returns the grid grdPlasiyerBildirim.
DataGrid *PlasiyerBildirimSayfasiKur(TfrmListeMain &window);
// tabPlasiyerBildirimShow: the list read again.
void tabPlasiyerBildirimShow(TfrmListeMain &window);
