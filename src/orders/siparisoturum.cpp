/*
 * Keeps one notification sound under each main window and finds it again by its object name:
 * loading creates it, and playing looks it up.
 */
#include "siparisoturum.h"

#include "core/listemain.h"
#include "platform/sound/notificationsound.h"

namespace {
const QString sesAdi = QStringLiteral("ses_wav");
}

// Filled by the order balance operations; no balances until then.
int SiparisBakiyeleriniGetir(TfrmListeMain &)
{
    return 0;
}

void BildirimSesiYukle(TfrmListeMain &window)
{
    // A repeated load finds the existing sound and adds no second one.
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
