#include "mesajoturum.h"

// Filled by the messages: the notification shown after login.
void GirisMesajiGoster(TfrmListeMain &) {}

// Filled by the messages: the representative contact card of the account.
void TemsilciKartiGoster(TfrmListeMain &) {}

// Filled by the banners and footer: the web-cache thread.
void WebCacheBaslat(TfrmListeMain &) {}
