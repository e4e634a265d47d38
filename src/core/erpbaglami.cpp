/*
 * Turns the installation settings and the logged-in session into the ERP bridge's inputs: which
 * bridge to use with its ERP file, and the company login for a branch.
 */
#include "erpbaglami.h"

#include "session.h"

#include "core/common/globalnew.h"

erp::KopruAyarlari erpKopruAyarlari(const TProperties &properties)
{
    erp::KopruAyarlari ayarlar;
    ayarlar.tur = properties.gomuluErp() ? erp::KopruAyarlari::Tur::Gomulu
                                         : erp::KopruAyarlari::Tur::NetOpenX;
    ayarlar.erpDosyasi = properties.erpDatabaseFile();
    return ayarlar;
}

erp::SirketGirisi erpSirketGirisi(const Session &session, int sube)
{
    const TProperties &properties = *session.Properties;
    // Session::ProgramUser must be set, so this is used after a login.
    const TProgramUser &user = *session.ProgramUser;
    erp::SirketGirisi giris;
    giris.sirket = properties.AktarimSirketi;
    giris.vtKullanici = properties.NetsisVtKullanici;
    // The database password is kept in the settings in Kodla's coding and decoded here; the user's
    // ERP password is used as stored.
    giris.vtSifre = KodCoz(properties.NetsisVtSifre);
    giris.kullanici = user.TicarisetUser;
    giris.sifre = user.TicarisetPassword;
    giris.sube = sube;
    return giris;
}
