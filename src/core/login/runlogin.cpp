/*
 * Runs the modal login window and the password change window for the start-up sequence. Before the
 * login window opens, the terminal identity and the initial password are read from the session's
 * ini file. A remembered password in the credential store is kept in step with a successful
 * change.
 */
#include "runlogin.h"

#include "credentialstore.h"
#include "frmgirisekrani.h"
#include "frmuserpasswordchange.h"
#include "girisayarlari.h"
#include "terminalkimlik.h"

#include "core/common/globalnew.h"
#include "core/session.h"

QString ilkSifreAyari(const QString &iniFile)
{
    return IniOku(iniFile, QStringLiteral("Build"), QStringLiteral("IlkSifre"),
                  QStringLiteral("abc"));
}

LoginResult runLogin(Session &session, TDataListeModul &dataModule, QWidget *parent,
                     const LoginHooks &hooks)
{
    const QString iniFile = session.Properties->iniFile();
    GirisSecenekleri secenekler;
    secenekler.terminal = TerminalKimlik::oku(iniFile);
    secenekler.ilkSifre = ilkSifreAyari(iniFile);
    // A store passed by the caller wins; without one the operating system's store is used, as in
    // runPasswordChange.
    secenekler.sifreKasasi = hooks.sifreKasasi ? hooks.sifreKasasi : &systemCredentialStore();
    secenekler.musteriYukle = hooks.musteriYukle;

    TfrmGirisEkrani window(session, dataModule, secenekler, parent);
    window.exec();
    LoginResult result;
    result.SessionOpen = session.SessionOpen;
    // IlkSifre counts only for an open session, so a cancelled login never forces a password
    // change.
    result.IlkSifre = session.SessionOpen && window.IlkSifre();
    return result;
}

bool runPasswordChange(Session &session, QWidget *parent, bool zorunlu,
                       CredentialStore *sifreKasasi)
{
    TfrmUserPasswordChange window(session, parent);
    window.setZorunlu(zorunlu);
    if (window.exec() != QDialog::Accepted)
        return false;
    // The old password would fail at the next start: a remembered one becomes the new one.
    CredentialStore &kasa = sifreKasasi ? *sifreKasasi : systemCredentialStore();
    const GirisAyarlari ayarlar(session.Properties->iniFile());
    // Only a password already remembered under this installation's key is overwritten; nothing is
    // stored when remembering is off or no store is available.
    if (ayarlar.passChk() && kasa.isAvailable() && kasa.read(ayarlar.sifreAnahtari()))
        kasa.write(ayarlar.sifreAnahtari(), window.yeniSifre());
    return true;
}
