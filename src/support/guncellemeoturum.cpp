#include "guncellemeoturum.h"

// Filled by the automatic update: the update kit's settings.
void GuncellemeAyarla(TfrmListeMain &) {}

// Filled by the automatic update: the wizard run when the version differs; returns at once
// until then.
void GuncellemeSihirbazi(TfrmListeMain &) {}
