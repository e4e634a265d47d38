#pragma once

#include "login/runlogin.h"

#include <functional>

class TfrmListeMain;

// What the main window's creation, start-up, account change and close ask of the other
// features. The main window calls them at their fixed place in its sequences; an empty one is
// skipped. The program fills them with the features' own functions (src/app/sessionwiring.cpp);
// tests may put their own in.
struct SessionFeatures
{
    using Step = std::function<void(TfrmListeMain &)>;
    using Check = std::function<bool(TfrmListeMain &)>;
    using Count = std::function<int(TfrmListeMain &)>;

    // Login and password change. Without a login the window is a bare shell: nothing of the
    // start-up sequence runs.
    std::function<LoginResult(TfrmListeMain &)> Giris;
    std::function<void(TfrmListeMain &, bool zorunlu)> SifreDegistir;

    // Creation.
    Step AramaGecmisiSifirla;   // search history position back to the start
    Step GuncellemeAyarla;      // update kit
    Step RaporKolonlariHazirla; // columns of the finance and report grids

    // Start-up.
    Step GirisMesaji;         // notification after login
    Step TemsilciKarti;       // the account's representative contact card
    Step DovizPaneli;         // currency panel of the search page
    Step PlasiyerListeleri;   // representative pick lists of the report pages
    Step AramaListeleri;      // supplier, brand and main-category pick lists
    Step UrunKolonDuzeni;     // product-grid column layout
    Step FirmaGridAyarlari;   // per-distributor grid variants
    Step VadeKontrol;         // overdue-debt warning
    Step IkinciOdemeSayfasi;  // second payment page
    Step WebCache;            // web-cache thread
    Check OzelYaslandirma;    // special aging check; true when there are overdue items
    Step BildirimSesi;        // notification sound of the office user's alarms
    // Update wizard after a version mismatch; true when the update was handed to the updater
    // and the program must end at once.
    Check GuncellemeSihirbazi;
    Count SiparisBakiyeleri;  // order balances; the number of rows

    // Account change.
    Step AramaTemizle;       // clear the search page
    Check AramaKriteriVar;   // a search criterion is filled
    Step AramaTekrarla;      // run the search again
    Step SepetYenile;        // reload the basket
    Step CariHareketTemizle; // clear the account-movement grid and its totals

    // Close: lines of the account's whole basket.
    Count SepetSatirSayisi;
};
