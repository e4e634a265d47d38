#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace db {
class Connection;
}

// The statement's password: "Şifrenizi giriniz..", the login code in "Kullanıcı Adı", the
// password masked, "Tamam". Tamam asks the check; a wrong password keeps the window open with
// "Gridiğiniz bilgiler yanlış tekrar deneyiniz..", an account without a row keeps it open
// silently, a right one closes it with OK.
class TfrmNetsisSifre : public QDialog
{
    Q_OBJECT

public:
    enum class Sonuc { Dogru, Yanlis, KayitYok };
    using Kontrol = std::function<Sonuc(const QString &sifre)>;

    TfrmNetsisSifre(const QString &kullaniciKodu, Kontrol kontrol, QWidget *parent = nullptr);

    void btnTamamClick();

private:
    Kontrol m_kontrol;
    QLineEdit *m_sifre = nullptr;
};

// The dealer's terminal password compared on the server: the digest of `sifre` (Md5Hex) with
// the column sifre<terminalNo> of the account `kullaniciKodu`, in one bound statement; the
// digests never leave the database. A terminal outside 1 to 12 never matches.
TfrmNetsisSifre::Sonuc HesapSifresiKontrol(db::Connection &connection,
                                           const QString &kullaniciKodu, int terminalNo,
                                           const QString &sifre);
