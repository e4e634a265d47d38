#pragma once

#include <QString>

#include <optional>

struct TProgramUser;

namespace db {
class Connection;
}

// The checks of the three fields of a password change, in order; the first failure gives its
// caution text and the field that gets the focus. Comparisons are exact.
struct SifreAlanHatasi
{
    enum Alan { EskiSifre, YeniSifre, SifreTekrari };
    QString mesaj;
    Alan alan = EskiSifre;
};
std::optional<SifreAlanHatasi> SifreAlanlariKontrol(const QString &eski, const QString &yeni,
                                                    const QString &tekrar);

enum class SifreDegisimSonucu {
    Degisti,
    EskiSifreYanlis,  // the stored digest is not the digest of the old password
    TerminalGecersiz, // a dealer terminal numbered outside 1..12: nothing is read or written
};

// Whether the user's password lives in tb_carisabit (user types 0, 3 and 4: one password per
// terminal) or in tb_plasiyer (every other type).
bool musteriSifresi(const TProgramUser &user);
// The column of a dealer terminal's password, "sifre1" … "sifre12"; empty outside that range.
QString sifreKolonu(int terminalNo);

// Compares the stored digest with Md5Hex of the old password and, when it matches, stores
// Md5Hex of the new one: for dealers in sifre<TerninalNo> of the account CariKodu, for
// representatives in tb_plasiyer.sifre of KullaniciKodu. Database errors are thrown.
SifreDegisimSonucu SifreDegistir(db::Connection &dbSirket, const TProgramUser &user,
                                 const QString &eski, const QString &yeni);
