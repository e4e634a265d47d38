#pragma once

class TfrmListeMain;

// The search page's and the product grid's part in the session start-up and account change.

void AramaGecmisiSifirla(TfrmListeMain &window);
void AramaListeleriniYukle(TfrmListeMain &window);
void UrunKolonDuzeniUygula(TfrmListeMain &window);
void FirmaGridAyarlari(TfrmListeMain &window);
void DovizPaneliGuncelle(TfrmListeMain &window);
