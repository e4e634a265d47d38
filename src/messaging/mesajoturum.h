#pragma once

class TfrmListeMain;

// Messages and promotion in the session start-up.

// When the main window is created: the banner and footer strips, the scrolling line, the
// message timers, the request window, the contact card and the representatives' notices.
void MesajlariBagla(TfrmListeMain &window);
// The login message (after the login and a forced password change).
void GirisMesajiGoster(TfrmListeMain &window);
// The account's representative contact card (at the end of reading the settings).
void TemsilciKartiGoster(TfrmListeMain &window);
// The embedded browser's page cache cleared once for the session (TWebCache): the engine is
// not started for it; the first embedded browser clears it before its first page loads.
void WebCacheBaslat(TfrmListeMain &window);
// "İstek Öneri": the request window, modal.
void btnIstekSikayetClick(TfrmListeMain &window);
