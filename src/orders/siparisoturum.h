#pragma once

class TfrmListeMain;

// The order pages' part in the session start-up.

// The open order balances of the account; the number of rows.
int SiparisBakiyeleriniGetir(TfrmListeMain &window);
void BildirimSesiYukle(TfrmListeMain &window);
