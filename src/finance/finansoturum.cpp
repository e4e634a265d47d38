#include "finansoturum.h"

#include "carihareket.h"
#include "vadekontrol.h"
#include "yaslandirmasayfasi.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"

// The statement and aging pages are built when first shown (FinansSayfalariniBagla); their
// columns come with them.
void FinansKolonlariHazirla(TfrmListeMain &) {}

// The overdue-debt warning for the working account.
void VadeKontrol(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm || !window.session().SessionOpen)
        return;
    VadeKontrolu(dm->dbSirket(), window.properties(), window.session().ProgramUser->CariKodu);
}

// The special aging check: the aging page filled for the working account; true when its first
// item is due.
bool OzelYaslandirmaKontrol(TfrmListeMain &window)
{
    if (!window.dataModule() || !window.session().SessionOpen)
        return false;
    return yaslandirmaSayfasi(window).YaslandirmaRaporu2(
        window.session().ProgramUser->CariKodu);
}

void CariHareketTemizle(TfrmListeMain &window)
{
    // A statement page not built yet has nothing to clear.
    if (QWidget *tab = window.page(QStringLiteral("tabCariHareket"))) {
        if (auto *page = tab->findChild<TCariHareketSayfasi *>())
            page->temizle();
    }
}
