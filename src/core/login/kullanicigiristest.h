#pragma once

#include <QString>

class TDataListeModul;
struct TProgramUser;

// Result codes of the login test.
namespace GirisSonucu {
enum : int {
    Tamam = 0,         // the login may go ahead
    BaglantiYok = 1,   // dbSirket could not be opened
    TanimProblemi = 2, // a definition of the user is missing on the server
    AnaMakinaYok = 3,  // the server cannot reach the user's main machine
    GirisYasak = 6,    // this code may not log in
    SifreYanlis = 7,   // wrong password
    TerminalYok = 8,   // the server returned no row (unknown code, terminal without password)
    Bilinmeyen = -1,   // the row carried no SONUC that is a number
};

// The caution text the login window shows for a code; empty for 0 and for codes it does not
// know (those close the window without a message).
QString mesaj(int sonuc);
// Whether the login window stays open for another try after this code.
bool tekrarDenenir(int sonuc);
} // namespace GirisSonucu

// The login test: opens dbSirket for the typed user code (tagged with the terminal number of
// `user`) and runs ap_LoginKontrol. Returns the result code and fills the session user from the
// row whatever SONUC says, as the login mode reads it:
//   customer (girisSekli 1): KullaniciTipi 0, Durumu, Plasiyermi "H", PlasiyerKodu empty, CepIsk
//     off, CariPlasiyerKodu, KargoLimitAktif, bYedek, FYedek, SYedek, IadeYetki;
//   representative (0): TicarisetUser, TicarisetPassword (decoded), Plasiyermi "E",
//     PlasiyerKodu = the user code, TerninalNo 1, KullaniciTipi, PlasiyerCariKisit (the one
//     restriction line of this login), CariPlasiyerKodu, CepIsk, CepIskKisit, bYedek, FYedek,
//     SYedek, SiparisMessage, PosMessage, IsOzelFiyat, IadeYetki, SiparisGecebilme on.
// In both modes KullaniciKodu is the user code. A login mode other than 0 and 1, and a customer
// terminal numbered outside 1..12, give 8 without asking the server. Database errors after the
// connection is open are thrown.
int KullaniciGirisTest(TDataListeModul &dataModule, TProgramUser &user,
                       const QString &kullaniciKodu, const QString &sifre, int girisSekli,
                       bool kontrol);
