#include "aramaoturum.h"

// Filled by the product search: the search history starts from its beginning.
void AramaGecmisiSifirla(TfrmListeMain &) {}

// Filled by the product search: supplier, brand and main-category pick lists.
void AramaListeleriniYukle(TfrmListeMain &) {}

// Filled by the product grid: the column layout of the account or representative.
void UrunKolonDuzeniUygula(TfrmListeMain &) {}

// Filled by the product grid: the per-distributor grid variants.
void FirmaGridAyarlari(TfrmListeMain &) {}

// Filled by the product grid: the currency panel and the equivalents legend.
void DovizPaneliGuncelle(TfrmListeMain &) {}
