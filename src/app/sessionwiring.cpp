/*
 * Connects the program's feature functions to the main window and its error handling.
 * oturumOzellikleri fills a SessionFeatures table of callbacks: plain functions, plus lambdas that
 * take the window when called. hataBaglami builds the error capture's context from lambdas over
 * the window and the data module. installErrorCapture and removeErrorCapture set and clear the
 * same handler on the application and on the window.
 */
#include "sessionwiring.h"

#include "application.h"

#include "catalogue/aramaoturum.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "finance/finansbagla.h"
#include "finance/finansoturum.h"
#include "masterdata/anaveriislemleri.h"
#include "messaging/mesajoturum.h"
#include "ordering/sanalpos.h"
#include "ordering/sepetoturum.h"
#include "ordering/sepetsayfasi.h"
#include "ordering/siparisgonder.h"
#include "ordering/takiplistesibagla.h"
#include "orders/siparisbirlestirmeac.h"
#include "orders/sipariskapatmaac.h"
#include "orders/siparisbakiyebagla.h"
#include "orders/siparisoturum.h"
#include "orders/siparistakipbagla.h"
#include "orders/stokhareketbagla.h"
#include "reports/raporoturum.h"
#include "support/guncellemeoturum.h"
#include "support/kucukpencereler.h"

SessionFeatures oturumOzellikleri(CredentialStore *sifreKasasi)
{
    SessionFeatures f;
    // sifreKasasi is copied into each lambda, so the pointed-to store must stay valid as long as
    // the features can be called.
    f.Giris = [sifreKasasi](TfrmListeMain &window) {
        LoginHooks hooks;
        hooks.sifreKasasi = sifreKasasi;
        // The dealer's account is loaded here and shown by the start-up.
        hooks.musteriYukle = [&window](const QString &cariKodu, int terminalNo) {
            MusteriYukle(window.session(), cariKodu, terminalNo);
        };
        return runLogin(window.session(), *window.dataModule(), &window, hooks);
    };
    f.SifreDegistir = [sifreKasasi](TfrmListeMain &window, bool zorunlu) {
        runPasswordChange(window.session(), &window, zorunlu, sifreKasasi);
    };
    f.AramaGecmisiSifirla = AramaGecmisiSifirla;
    // The small windows are wired with the update kit, when the window is created.
    f.GuncellemeAyarla = [](TfrmListeMain &window) {
        // Each call wires one feature into the given window, in this order, every time
        // GuncellemeAyarla runs.
        GuncellemeAyarla(window);
        KucukPencereleriBagla(window);
        SepetBagla(window);
        SiparisGonderBagla(window);
        SanalPosBagla(window);
        SiparisIrsaliyeBagla(window);
        SiparisKapatmaBagla(window);
        StokHareketBagla(window);
        AnaVeriIslemleriniEkle(window);
        SiparisTakipBagla(window);
        TakipListesiBagla(window);
        FinansSayfalariniBagla(window);
        SiparisBakiyeBagla(window);
        MesajlariBagla(window);
    };
    f.RaporKolonlariHazirla = [](TfrmListeMain &window) {
        // Finance columns are prepared before the general report columns.
        FinansKolonlariHazirla(window);
        RaporKolonlariHazirla(window);
    };
    f.GirisMesaji = GirisMesajiGoster;
    f.TemsilciKarti = TemsilciKartiGoster;
    f.DovizPaneli = DovizPaneliGuncelle;
    f.PlasiyerListeleri = PlasiyerListeleriniYukle;
    f.AramaListeleri = AramaListeleriniYukle;
    f.UrunKolonDuzeni = UrunKolonDuzeniUygula;
    f.FirmaGridAyarlari = FirmaGridAyarlari;
    f.VadeKontrol = VadeKontrol;
    f.IkinciOdemeSayfasi = IkinciOdemeSayfasiniBul;
    f.WebCache = WebCacheBaslat;
    f.OzelYaslandirma = OzelYaslandirmaKontrol;
    f.BildirimSesi = BildirimSesiYukle;
    f.GuncellemeSihirbazi = GuncellemeSihirbazi;
    f.SiparisBakiyeleri = SiparisBakiyeleriniGetir;
    f.AramaTemizle = AramaTemizle;
    f.AramaKriteriVar = AramaKriteriVar;
    f.AramaTekrarla = AramaTekrarla;
    f.SepetYenile = SepetYenile;
    f.CariHareketTemizle = CariHareketTemizle;
    f.SepetSatirSayisi = SepetSatirSayisi;
    return f;
}

ErrorCaptureContext hataBaglami(TfrmListeMain &window, TDataListeModul &dataModule)
{
    ErrorCaptureContext context;
    // Every lambda here captures by reference, so the window and the data module must outlive the
    // context and any copy of it.
    context.BaglantiKontrol = [&dataModule] {
        return dataModule.BaglantiKontrol();
    };
    context.mainWindow = [&window]() -> QWidget * {
        return &window;
    };
    context.reportSource = [&window] {
        const Session &session = window.session();
        // The session must hold a program user whenever an error report source is built.
        const TProgramUser &user = *session.ProgramUser;
        return ErrorReportSource{session.Properties->Company, user.CariKodu, user.Cariisim};
    };
    context.mailSettings = [&window] {
        // Read each time the lambda is called, not when the context is built.
        return ErrorMailSettings::read(window.properties().iniFile());
    };
    context.programiKapat = [&window] {
        window.ProgramiSonlandir();
    };
    return context;
}

void installErrorCapture(ErrorCapture &capture, TfrmListeMain &window)
{
    // One lambda serves both receivers and holds the capture by reference.
    auto handle = [&capture](std::exception_ptr error, const QString &source) {
        capture.handle(error, source);
    };
    Application::setErrorHook(handle);
    window.setErrorCapture(handle);
}

void removeErrorCapture(TfrmListeMain &window)
{
    // Empty functions make Application fall back to logging with qWarning.
    Application::setErrorHook({});
    window.setErrorCapture({});
}
