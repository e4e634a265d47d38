#include "siparisdetayac.h"

// Filled by the order detail window; until then opening an order shows nothing.
void SiparisDetayAc(TfrmListeMain &, int) {}
