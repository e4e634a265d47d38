/*
 * Opens the order merge dialog modally. A pre-filled opening enters the customer, sets the balance
 * box, runs the customer check and fetches the lines before exec, so the window opens with its
 * list.
 */
#include "siparisbirlestirmeac.h"

#include "siparisbirlestirme.h"

#include "core/islemlersayfasi.h"
#include "core/listemain.h"
#include "core/shellwidgets.h"

#include <QScopeGuard>

void SiparisBirlestirmeAc(Session &session, QWidget *parent,
                          const std::optional<IrsaliyeAcilisi> &acilis)
{
    TfrmSiparisBirlestirme form(session, parent);
    if (acilis) {
        form.setCariKodu(acilis->cariKodu);
        form.setBakiyeIslemleri(acilis->bakiyeIslemleri);
        form.CariKoduCikis();
        form.StoklariGetir();
    }
    form.exec();
}

void SiparisBirlestirmeAc(TfrmListeMain &window, const std::optional<IrsaliyeAcilisi> &acilis)
{
    // Nothing opens without an open session and a data module.
    if (!window.session().SessionOpen || !window.dataModule())
        return;
    const bool hooks = window.modalHooks();
    window.setModalHooks(false);
    // Hooks are turned back on only if they were on before, also when the dialog throws.
    const auto restore = qScopeGuard([&window, hooks] {
        if (hooks)
            window.setModalHooks(true);
    });
    SiparisBirlestirmeAc(window.session(), &window, acilis);
}

void SiparisIrsaliyeBagla(TfrmListeMain &window)
{
    GradientToolButton *button = islemlerSayfasi(window).butonEkle(
        TIslemlerSayfasi::siparisGrubu(), QStringLiteral("btnSiparisIrsaliye"),
        QStringLiteral("Sipariş İrsaliyeleştirme"), QStringLiteral("siparis"));
    QObject::connect(button, &QToolButton::clicked, &window,
                     [&window] { SiparisBirlestirmeAc(window); });
}
