#pragma once

#include <QString>

#include <functional>

class QWidget;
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

// Runs `shown` each time the sub-page comes into view: its page is brought up while the sub-page
// is the current tab, or the tab is chosen while its page is up.
void gorununce(TfrmListeMain &window, const QString &pageName, const QString &controlName,
               QWidget *subPage, std::function<void()> shown);
