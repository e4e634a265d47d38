#include "finansoturum.h"

#include "vadekontrol.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"

// Filled by the statement, aging, collections and other finance views: their grid columns.
void FinansKolonlariHazirla(TfrmListeMain &) {}

// The overdue-debt warning for the working account.
void VadeKontrol(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm || !window.session().SessionOpen)
        return;
    VadeKontrolu(dm->dbSirket(), window.properties(), window.session().ProgramUser->CariKodu);
}

// Filled by the aging report: the special aging check; nothing overdue until then.
bool OzelYaslandirmaKontrol(TfrmListeMain &)
{
    return false;
}

// Filled by the account statement: its grid and totals emptied.
void CariHareketTemizle(TfrmListeMain &) {}
