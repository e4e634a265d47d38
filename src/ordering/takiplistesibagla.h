#pragma once

class TfrmListeMain;

// The watch list's place in the main window: its two pages, the product grid's entry
// "Takip Listesine Ekle", the hourly arrivals check (tmrTakipListesi) and the button
// "Takip Listesi Denetle". Called once, when the window is created.
void TakipListesiBagla(TfrmListeMain &window);
