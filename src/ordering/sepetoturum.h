#pragma once

class TfrmListeMain;

// The basket's and the order submission's part in the session start-up and close.

// Lines of the working account's whole basket (every user and terminal).
int SepetSatirSayisi(TfrmListeMain &window);
void IkinciOdemeSayfasiniBul(TfrmListeMain &window);
