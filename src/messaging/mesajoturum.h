#pragma once

class TfrmListeMain;

// Messages and promotion in the session start-up.

void GirisMesajiGoster(TfrmListeMain &window);
void TemsilciKartiGoster(TfrmListeMain &window);
void WebCacheBaslat(TfrmListeMain &window);
