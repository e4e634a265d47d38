/*
 * Opens windows for a report row against the main window's company database. The picture and
 * basket helpers return without doing anything when the window has no data module.
 */
#include "raporacicilari.h"

#include "catalogue/resim.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "finance/faturadetay.h"
#include "ordering/siparisekle.h"

void UrunResmiAc(TfrmListeMain &window, const QString &stokKodu, const QString &stokAdi)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return;
    // A one-product list with index 0 selected; exec() blocks until the picture window closes.
    TfrmResim resim(dm->dbSirket(), {ResimUrun{stokKodu, stokAdi}}, 0, &window);
    resim.exec();
}

void RaporSepeteEkle(TfrmListeMain &window, const QString &stokKodu)
{
    TDataListeModul *dm = window.dataModule();
    // An empty product code opens nothing.
    if (!dm || stokKodu.isEmpty())
        return;
    // The report lists show no prices of their own: the dialog shows every price.
    SiparisEkle(dm->dbSirket(), window.session(), stokKodu, gonderimListe, SiparisEkleGorunum(),
                SiparisEklePuan(), &window);
}

void FaturaDetayAc(TfrmListeMain &window, const QString &faturaNo, const QString &cariKodu,
                   const QDate &tarih, const QString &cariIsim)
{
    // The date is widened to midnight because FaturaDetayGoster takes a date-time.
    FaturaDetayGoster(window, faturaNo, cariKodu, QDateTime(tarih, QTime(0, 0)), cariIsim);
}
