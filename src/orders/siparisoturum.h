#pragma once

class TfrmListeMain;

// The order pages' part in the session start-up.

// The open order balances of the account; the number of rows.
int SiparisBakiyeleriniGetir(TfrmListeMain &window);
// Office users: the notification sound (resource "ses_wav") loaded into memory once, kept
// under the main window as the NotificationSound named "ses_wav".
void BildirimSesiYukle(TfrmListeMain &window);
// Plays the loaded notification sound asynchronously; nothing when it was not loaded (not an
// office user) or the machine has no audio output. The new-order and new-payment alerts use it.
void BildirimSesiCal(TfrmListeMain &window);
