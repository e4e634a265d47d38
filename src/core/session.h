#pragma once

#include "properties.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDataListeModul;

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

// Everything one running session shares: the settings and session objects, the data module
// and the two process-wide flags. The main window owns it and hands it to the windows it opens.
struct Session
{
    std::unique_ptr<TProperties> Properties;
    std::unique_ptr<TProgramUser> ProgramUser;
    std::unique_ptr<TStokBilgi> StokBilgi;
    std::unique_ptr<TAyar> Ayar;
    TDataListeModul *DataListeModul = nullptr; // created right after the main window

    // True only after a completed login; page handlers and timers do nothing while false.
    bool SessionOpen = false;
    // True while the program is the active application.
    bool AppActive = false;
};
