#include "siparisoturum.h"

// Filled by the order balance operations; no balances until then.
int SiparisBakiyeleriniGetir(TfrmListeMain &)
{
    return 0;
}

// Filled by the order tracking: the sound of the new-order and new-payment alarms.
void BildirimSesiYukle(TfrmListeMain &) {}
