/*
 * Session start-up wiring for messages. MesajlariBagla must run first, because it creates the
 * TMesajlar that GirisMesajiGoster later finds with TMesajlar::bul. The other functions are thin
 * entry points into the contact card, the web cache and the request window.
 */
#include "mesajoturum.h"

#include "bannerlar.h"
#include "isteksikayet.h"
#include "mesajlar.h"
#include "plasiyerbildirim.h"
#include "temsilcikarti.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "platform/web/webbrowser.h"

void MesajlariBagla(TfrmListeMain &window)
{
    new TBannerYonetimi(window);
    new TMesajlar(window);
    // The notices page is built and loaded only inside this callback, because the page's own
    // reload-on-show hookup is made during that build.
    sayfaIlkGorunuste(window, QStringLiteral("tabPlasiyerBildirim"), [&window] {
        PlasiyerBildirimSayfasiKur(window);
        tabPlasiyerBildirimShow(window);
    });
    QObject::connect(&window, &TfrmListeMain::istekSikayetIstendi, &window,
                     [&window] { btnIstekSikayetClick(window); });
}

void GirisMesajiGoster(TfrmListeMain &window)
{
    if (TMesajlar *mesajlar = TMesajlar::bul(window))
        mesajlar->LoginMessage();
}

void TemsilciKartiGoster(TfrmListeMain &window)
{
    TemsilciKartiYukle(window);
}

void WebCacheBaslat(TfrmListeMain &)
{
    clearWebCacheBeforeFirstPage();
}

void btnIstekSikayetClick(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!window.session().SessionOpen || !dm)
        return;
    TfrmIstekSikayet form(dm->dbSirket(), window.session(), &window);
    form.exec();
}
