#pragma once

class TfrmListeMain;

// The office's payment alert: the timer TimerPos (65000 ms, started for office users with the
// right PosMessage) asks "EXEC ap_PosMessage" for new card payments; when there are any, the
// notification sound plays and the desktop alert shows the last one: account code + " " +
// name, and on a second line the amount ("###,##0.00") + " TL Ödeme"; the header counts them.
// Errors are ignored: the next tick asks again.
void PosBildirimBagla(TfrmListeMain &window);
void PosBildirimKontrol(TfrmListeMain &window);
