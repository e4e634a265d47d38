#include "raporoturum.h"

// Filled by the sales-force reports: the columns of the report grids.
void RaporKolonlariHazirla(TfrmListeMain &) {}

// Filled by the sales-force reports: the representative pick lists of the report pages.
void PlasiyerListeleriniYukle(TfrmListeMain &) {}
