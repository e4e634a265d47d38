#pragma once

class TTahsilatListesi;
class TfrmListeMain;

// The finance pages of this window: the statement (tabCariHareket), the aging page
// (tabYaslandirma), the regional aging list (tabBolgeYaslandirma), the collections list
// (tabTahsil), the pending documents, BA/BS, bank accounts and points, and the due-date
// calculator on the button btnVade. Called once, when the window is created.
void FinansSayfalariniBagla(TfrmListeMain &window);

TTahsilatListesi &tahsilatListesi(TfrmListeMain &window);
