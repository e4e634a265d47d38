#pragma once

#include "properties.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TDataListeModul;
namespace update {
class WebUpdate;
}

// The session user: who logged in, the account worked on and the rights that travel with the
// login. Filled by the login and by the customer and permission loads.
struct TProgramUser
{
    int KullaniciTipi = 0;        // 2 = office (sales-support) user
    QString KullaniciKodu;
    QString CariKodu;
    QString PlasiyerKodu;
    QString Plasiyermi = QStringLiteral("H"); // "E" representative session, "H" dealer
    QString CariPlasiyerKodu;
    QString Durumu;               // "B" locked for invoices, "C" locked for everything
    int TerninalNo = 1;
    QString KosulKodu;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = false;
    bool Aramayapsin = false;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    QStringList PlasiyerCariKisit;
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;

    bool isRepresentative() const { return Plasiyermi == QLatin1String("E"); }
    bool isOfficeUser() const { return KullaniciTipi == 2; }
    // The code the session is announced with: the account for a dealer, the login code for a
    // representative.
    QString sessionCode() const { return isRepresentative() ? PlasiyerKodu : CariKodu; }
};

// The small settings record read from tb_ayarlar after login.
struct TAyar
{
    QString websiteadresi;
    QString katalogAdresi;
    QString SeriNo;
    QString Versiyon;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool Yaslandirma = false;
    bool SiparisUyarisi = false;
    int YaziHizi = 0;
    bool WebOem = false;
    int BannerSure = 18;
    int BannerTekrar = 0;
    bool FooterIsActive = false;
    int YYaziTekrar = 0;
    bool SiparisBakiyeGorunsun = false;
};

// The current product record, refilled for every add to the basket.
struct TStokBilgi
{
    QString StokKodu;
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    int FabrikaDurum = 0;
    int MinSiparis = 0;
    int KoliAdedi = 0;
    QString Birim;
    int Image = 0;
    int IskontoKisit = 0;
    bool Yeni = true;
    double SiparisMiktar = 0;
    double CepIsk = 0;
    int KayitNumarasi = 0;
    QString SatirNot;
    double OzelFiyat = 0;
    QString GonderimYeri;
};

// Visibility of grid columns, menu items and panels by objectName, as the settings, the role and
// the permissions decide it at start-up. Widgets that exist then are set at once; grids and menus
// that their features build later ask here when they are built (TfrmListeMain::gorunurlukUygula
// for widgets and actions, gorunur() for grid columns).
class TGorunum
{
public:
    void set(const QString &name, bool visible) { m_visible.insert(name, visible); }
    // The decided visibility, or the default when nothing was decided for the name.
    bool gorunur(const QString &name, bool defaultValue = true) const
    {
        return m_visible.value(name, defaultValue);
    }
    bool karariVar(const QString &name) const { return m_visible.contains(name); }
    const QHash<QString, bool> &kararlar() const { return m_visible; }

private:
    QHash<QString, bool> m_visible;
};

// Default date ranges of the report pages, set when the settings are applied; the pages take
// them when they are built.
struct TVarsayilanTarihler
{
    // Order list: 1 January of last year to 31 December of this year.
    QDate SiparisBaslangic;
    QDate SiparisBitis;
    // Representative premium, all-representatives premium and search log: this calendar year.
    QDate YilBaslangic;
    QDate YilBitis;
    // Payment report, collections and every other report range: today to today.
    QDate Bugun;

    static TVarsayilanTarihler hesapla(const QDate &today);
};

// One item of the delivery-point choice rdoSevkiyatYeri.
struct TSevkiyatYeri
{
    QString SubeAdi;  // caption
    QString Deger;    // SUBE_KODU followed by DEPO_KODU, as text
    int DepoKodu = 0; // tag
};

// Everything one running session shares: the settings and session objects, the data module
// and the two process-wide flags. The main window owns it and hands it to the windows it opens.
struct Session
{
    std::unique_ptr<TProperties> Properties;
    std::unique_ptr<TProgramUser> ProgramUser;
    std::unique_ptr<TStokBilgi> StokBilgi;
    std::unique_ptr<TAyar> Ayar;
    TDataListeModul *DataListeModul = nullptr; // created right after the main window
    update::WebUpdate *WebUpdate = nullptr;    // the update object, owned by the main window

    TGorunum Gorunum;
    TVarsayilanTarihler VarsayilanTarihler;
    // Delivery points; the choice is shown only when IsCokluSube is on.
    QList<TSevkiyatYeri> SevkiyatYerleri;

    // True only after a completed login; page handlers and timers do nothing while false.
    bool SessionOpen = false;
    // True while the program is the active application.
    bool AppActive = false;
};
