#pragma once

class TfrmListeMain;

// The report pages' part in the session start-up.

void RaporKolonlariHazirla(TfrmListeMain &window);
void PlasiyerListeleriniYukle(TfrmListeMain &window);
