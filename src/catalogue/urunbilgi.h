#pragma once

class TAramaSayfasi;
class TfrmListeMain;

// The product information opened from the search grid: pictures (Ctrl+R, double click on the
// picture cell), the complementary groups (double click on the complementary marker or the
// hidden menu entry), the equivalents (double click on the equivalents marker, Ctrl+D), the OEM
// numbers page, the supplier list of the search panel, "Stok Kodu Kopyala" of the grid's menu
// and the working account's data (Ctrl+X). A double click on any other cell asks for the
// product in the basket (TAramaSayfasi::sepeteEkle).
void urunBilgileriniBagla(TfrmListeMain &window, TAramaSayfasi &page);
