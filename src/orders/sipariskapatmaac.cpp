/*
 * Opens the two order closing windows modally from the main window and adds their two buttons to
 * the operations page. Both openers go through one template that does nothing while no session is
 * open or the data module is missing.
 */
#include "sipariskapatmaac.h"

#include "sipariskapatma.h"

#include "core/islemlersayfasi.h"
#include "core/listemain.h"
#include "core/modalhooks.h"
#include "core/shellwidgets.h"

namespace {

template<typename Form> void ac(TfrmListeMain &window, const std::optional<QString> &cari)
{
    if (!window.session().SessionOpen || !window.dataModule())
        return;
    // Declared before the form, so it is destroyed after it: the modal hooks stay detached until
    // the window itself is gone.
    const ModalHooksOff hooksOff(window);
    Form form(window.session(), &window);
    // The balance box is checked and the customer entered before StoklariGetir, so the fetch
    // already sees both; its result is not checked, and the window opens either way.
    if (cari) {
        form.setBakiyeIslemleri(true);
        form.setCariKodu(*cari);
        form.StoklariGetir();
    }
    form.exec();
}

} // namespace

void SiparisKapatmaAc(TfrmListeMain &window, const std::optional<QString> &bakiyeIslemCarisi)
{
    ac<TfrmSiparisKapatma>(window, bakiyeIslemCarisi);
}

void MarkaSiparisKapatmaAc(TfrmListeMain &window)
{
    ac<TfrmMarkaSiparisKapatma>(window, std::nullopt);
}

void SiparisKapatmaBagla(TfrmListeMain &window)
{
    TIslemlerSayfasi &sayfa = islemlerSayfasi(window);
    GradientToolButton *kapatma =
        sayfa.butonEkle(TIslemlerSayfasi::siparisGrubu(), QStringLiteral("btnSiparisKapatma"),
                        QStringLiteral("Sipariş Kapatma"), QStringLiteral("siparis"));
    // The connection's context is the window, so Qt drops it when the window is destroyed and the
    // captured reference is never used afterwards.
    QObject::connect(kapatma, &QToolButton::clicked, &window,
                     [&window] { SiparisKapatmaAc(window); });
    GradientToolButton *marka =
        sayfa.butonEkle(TIslemlerSayfasi::siparisGrubu(), QStringLiteral("btnMarkaSiparisKapatma"),
                        QStringLiteral("Marka Bazında Sipariş Kapatma"), QStringLiteral("siparis"));
    QObject::connect(marka, &QToolButton::clicked, &window,
                     [&window] { MarkaSiparisKapatmaAc(window); });
}
