#pragma once

class TfrmListeMain;

// The finance pages' part in the session start-up and account change.

void FinansKolonlariHazirla(TfrmListeMain &window);
void VadeKontrol(TfrmListeMain &window);
// True when the account has overdue items.
bool OzelYaslandirmaKontrol(TfrmListeMain &window);
void CariHareketTemizle(TfrmListeMain &window);
