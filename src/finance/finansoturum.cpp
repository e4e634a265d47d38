#include "finansoturum.h"

// Filled by the statement, aging, collections and other finance views: their grid columns.
void FinansKolonlariHazirla(TfrmListeMain &) {}

// Filled by the aging report: the overdue-debt warning for the working account.
void VadeKontrol(TfrmListeMain &) {}

// Filled by the aging report: the special aging check; nothing overdue until then.
bool OzelYaslandirmaKontrol(TfrmListeMain &)
{
    return false;
}

// Filled by the account statement: its grid and totals emptied.
void CariHareketTemizle(TfrmListeMain &) {}
