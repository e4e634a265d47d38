#include "siparisoturum.h"

#include "siparisbakiyebagla.h"
#include "siparisbakiyesayfasi.h"

#include "core/listemain.h"
#include "platform/sound/notificationsound.h"

namespace {
const QString sesAdi = QStringLiteral("ses_wav");
}

int SiparisBakiyeleriniGetir(TfrmListeMain &window)
{
    return siparisBakiyeSayfasi(window).Getir();
}

void BildirimSesiYukle(TfrmListeMain &window)
{
    if (window.findChild<NotificationSound *>(sesAdi))
        return;
    auto *ses = new NotificationSound(&window);
    ses->setObjectName(sesAdi);
}

void BildirimSesiCal(TfrmListeMain &window)
{
    if (auto *ses = window.findChild<NotificationSound *>(sesAdi))
        ses->play();
}
