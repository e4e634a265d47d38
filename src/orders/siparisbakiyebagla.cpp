/*
 * Builds the three balance pages inside their main-window tabs on demand and wires them to the
 * rest of the window. Each getter goes through the sayfa template: it reuses a page already placed
 * in the tab, or it creates, installs and applies the window's visibility rules to a new one.
 * Repeated calls therefore return the same object. SiparisBakiyeBagla registers a first-show hook
 * per tab that calls these getters, and the balances tab's hook also fetches.
 */
#include "siparisbakiyebagla.h"

#include "bakiyeislemsayfasi.h"
#include "siparisbakiyesayfasi.h"
#include "siparisbirlestirmeac.h"
#include "sipariskapatmaac.h"
#include "siparisoturum.h"

#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "ordering/sepetsayfasi.h"
#include "ordering/takiplistesiekle.h"

namespace {

template<typename Page, typename Make>
Page &sayfa(TfrmListeMain &window, const char *tabName, Make make)
{
    QWidget *tab = window.page(QString::fromLatin1(tabName));
    // The lookup by type is what makes the getters idempotent: the first call builds the page and
    // later calls find it.
    if (auto *existing = tab->findChild<Page *>())
        return *existing;
    Page *page = make();
    TfrmListeMain::setPageContent(tab, page);
    window.gorunurlukUygula(page);
    return *page;
}

} // namespace

TSiparisBakiyeSayfasi &siparisBakiyeSayfasi(TfrmListeMain &window)
{
    return sayfa<TSiparisBakiyeSayfasi>(window, "tab_SiparisBakiye", [&window] {
        auto *page = new TSiparisBakiyeSayfasi(window);
        // The page reaches the watch list and the basket only through these std::function members,
        // so it does not depend on that code.
        page->takipListesi = [&window](const QString &stokKodu, const QString &stokAdi) {
            TakipListesineEkle(window, stokKodu, stokAdi);
        };
        page->sepetYenile = [&window] {
            SepetYenile(window);
        };
        // Besides the first-show hook, this makes the page fetch again whenever its tab is shown.
        sayfaGorununce(window, QStringLiteral("tab_SiparisBakiye"), page,
                       [page] { page->Getir(); });
        return page;
    });
}

TSiparisBakiyeIslemSayfasi &siparisBakiyeIslemSayfasi(TfrmListeMain &window)
{
    return sayfa<TSiparisBakiyeIslemSayfasi>(window, "tabSiparisBakiyeIslem", [&window] {
        auto *page = new TSiparisBakiyeIslemSayfasi(window);
        page->sevkEt = [&window](const QString &cari) {
            // Shipping opens the merge window for the chosen account with the flag set to true,
            // and cancelling opens the close window for it.
            SiparisBirlestirmeAc(window, IrsaliyeAcilisi{cari, true});
        };
        page->iptalEt = [&window](const QString &cari) {
            SiparisKapatmaAc(window, cari);
        };
        return page;
    });
}

TMusteriSiparisBakiyeSayfasi &musteriSiparisBakiyeSayfasi(TfrmListeMain &window)
{
    return sayfa<TMusteriSiparisBakiyeSayfasi>(window, "tabMusteriSiparisBakiye", [&window] {
        return new TMusteriSiparisBakiyeSayfasi(window);
    });
}

void SiparisBakiyeBagla(TfrmListeMain &window)
{
    sayfaIlkGorunuste(window, QStringLiteral("tab_SiparisBakiye"),
                      [&window] { siparisBakiyeSayfasi(window).Getir(); });
    // The other two tabs only build their pages on first show and fetch nothing.
    sayfaIlkGorunuste(window, QStringLiteral("tabSiparisBakiyeIslem"),
                      [&window] { siparisBakiyeIslemSayfasi(window); });
    sayfaIlkGorunuste(window, QStringLiteral("tabMusteriSiparisBakiye"),
                      [&window] { musteriSiparisBakiyeSayfasi(window); });
}
