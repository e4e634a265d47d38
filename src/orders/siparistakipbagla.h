#pragma once

class TfrmListeMain;
class TSiparisListesi;
class TSiparisOnaySayfasi;

// The order tracking's place in the main window: the two order lists of the account (loaded
// each time their page shows), the approval list (loaded when it shows, refreshed by
// tmrSiparisOnay), and the two balance windows in the product list's menu.
void SiparisTakipBagla(TfrmListeMain &window);

// The pages, built on first use.
TSiparisListesi &bekleyenSiparisler(TfrmListeMain &window);
TSiparisListesi &onaylanmisSiparisler(TfrmListeMain &window);
TSiparisOnaySayfasi &siparisOnaySayfasi(TfrmListeMain &window);
