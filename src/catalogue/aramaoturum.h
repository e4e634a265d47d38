#pragma once

class TAramaSayfasi;
class TfrmListeMain;

// The search page's and the product grid's part in the session start-up and account change.

// The window's search page, built into "Stok Listesi" on first use.
TAramaSayfasi &aramaSayfasi(TfrmListeMain &window);

void AramaGecmisiSifirla(TfrmListeMain &window);
void AramaListeleriniYukle(TfrmListeMain &window);
void UrunKolonDuzeniUygula(TfrmListeMain &window);
void FirmaGridAyarlari(TfrmListeMain &window);
void DovizPaneliGuncelle(TfrmListeMain &window);

// The working account changed: the search runs again when a criterion is set, the panel is
// cleared otherwise.
void AramaTemizle(TfrmListeMain &window);
bool AramaKriteriVar(TfrmListeMain &window);
void AramaTekrarla(TfrmListeMain &window);
