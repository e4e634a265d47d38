// The session's start-up on the first show of the main window, and the question at close.

#include "listemain.h"

#include "datalistemodul.h"

#include "core/common/globalnew.h"
#include "platform/ui/messages.h"
#include "platform/update/updateversion.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTimer>

void TfrmListeMain::runFeature(const SessionFeatures::Step &step)
{
    if (step)
        step(*this);
}

void TfrmListeMain::FormShow()
{
    if (!m_features.Giris) {
        // A bare shell: there is no session to set up.
        installModalHooks();
        emit startupFinished();
        return;
    }
    bool started = false;
    try {
        started = oturumuBaslat();
    } catch (...) {
        // The error is reported; the remaining steps are skipped.
        handleException(std::current_exception(), objectName());
    }
    if (started)
        emit startupFinished();
}

bool TfrmListeMain::oturumuBaslat()
{
    TProgramUser &user = *m_session.ProgramUser;
    const TProperties &p = *m_session.Properties;

    const LoginResult login = m_features.Giris(*this);
    m_session.SessionOpen = login.SessionOpen;
    if (!m_session.SessionOpen) {
        ProgramiSonlandir();
        return false;
    }
    if (login.IlkSifre && m_features.SifreDegistir)
        m_features.SifreDegistir(*this, true);
    runFeature(m_features.GirisMesaji);

    if (user.isRepresentative()) {
        if (!temsilciCariSecimi())
            return false;
    } else {
        // The login loaded the dealer's account.
        MusteriGoster();
    }

    AyarlariYukle();
    AyarlariEkranaUygula();
    runFeature(m_features.PlasiyerListeleri);
    AppUserKontrol();
    runFeature(m_features.AramaListeleri);
    timer(QStringLiteral("tmrTakipListesi"))->start();
    runFeature(m_features.UrunKolonDuzeni);
    if (!p.Company.isEmpty())
        setWindowTitle(p.Company);
    runFeature(m_features.FirmaGridAyarlari);
    runFeature(m_features.VadeKontrol);
    runFeature(m_features.IkinciOdemeSayfasi);
    timer(QStringLiteral("tmrReklam"))->start();
    timer(QStringLiteral("tmrReklam2"))->start();
    runFeature(m_features.WebCache);

    if (user.isRepresentative()) {
        kilitMesajlari();
    } else {
        YetkiYukle();
        if (p.FaturaKilit && user.Durumu == QLatin1String("B"))
            ShowUyari(p.FaturaMesaj, 1);
    }
    ozelYaslandirmaKontrol();
    if (!p.ZelkorHost) {
        if (TDataListeModul *dm = dataModule())
            dm->startKeepAlive();
    }
    if (user.isOfficeUser())
        runFeature(m_features.BildirimSesi);
    if (!versiyonKontrol())
        return false;

    if (m_session.Ayar->SiparisBakiyeGorunsun && m_features.SiparisBakiyeleri &&
        m_features.SiparisBakiyeleri(*this) > 0) {
        showPage(QStringLiteral("tab_SiparisBakiye"));
        pressButton(QStringLiteral("btnSiparis"));
    }
    // The stock-movement entry of the product grid's menu works exactly where it is shown.
    if (auto *stokHareket = findChild<QAction *>(QStringLiteral("mmTumStokHareket")))
        stokHareket->setEnabled(stokHareket->isVisible());
    installModalHooks();
    return true;
}

bool TfrmListeMain::temsilciCariSecimi()
{
    const std::optional<QString> kod =
        m_customerPicker->pick(this, dataModule()->dbSirket(), cariKisiti());
    if (!kod) {
        // No account, no session: the program ends without the exit question.
        ProgramiSonlandir();
        return false;
    }
    MusteriYukle(*kod, m_session.ProgramUser->TerninalNo);
    return true;
}

void TfrmListeMain::kilitMesajlari()
{
    const QString &durumu = m_session.ProgramUser->Durumu;
    if (durumu == QLatin1String("B"))
        ShowUyari(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), 1);
    else if (durumu == QLatin1String("C"))
        ShowUyari(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), 1);
}

void TfrmListeMain::ozelYaslandirmaKontrol()
{
    if (!m_session.Properties->OzelYaslandirma)
        return;
    setGorunur(QStringLiteral("tabYaslandirma"), true);
    if (m_features.OzelYaslandirma && m_features.OzelYaslandirma(*this)) {
        showPage(QStringLiteral("tabYaslandirma"));
        pressButton(QStringLiteral("btnFinans"));
    }
}

bool TfrmListeMain::versiyonKontrol()
{
    // An empty or mistyped setting would send every user out of the program: only a real
    // version that differs from this one asks for the update.
    const QString versiyon = m_session.Ayar->Versiyon.trimmed();
    if (!update::parseVersion(versiyon))
        return true;
    if (versiyon == DosyaVersiyonu(QCoreApplication::applicationFilePath()))
        return true;
    const bool guncellendi =
        m_features.GuncellemeSihirbazi && m_features.GuncellemeSihirbazi(*this);
    // Handed to the updater: the program ends at once. Otherwise this version may not be used.
    if (!guncellendi)
        ShowUyari(QStringLiteral("Güncelleme başarısız.."), 1);
    ProgramiSonlandir();
    return false;
}

int TfrmListeMain::sepetSatirSayisi()
{
    if (!m_features.SepetSatirSayisi)
        return 0;
    try {
        return m_features.SepetSatirSayisi(*this);
    } catch (...) {
        // A basket that cannot be counted counts as empty.
        return 0;
    }
}

bool TfrmListeMain::FormCloseQuery()
{
    if (!m_session.SessionOpen)
        return true;
    if (m_session.Properties->IsSepetSorgu && sepetSatirSayisi() > 0) {
        if (ShowSorgu(QStringLiteral(
                "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")))
            return true;
        showPage(QStringLiteral("tabSepet"));
        pressButton(QStringLiteral("btnSepet"));
        return false;
    }
    return ShowSorgu(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
}
