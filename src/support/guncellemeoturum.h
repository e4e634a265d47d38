#pragma once

class TfrmListeMain;

// The automatic update's part in the session start-up.

void GuncellemeAyarla(TfrmListeMain &window);
void GuncellemeSihirbazi(TfrmListeMain &window);
