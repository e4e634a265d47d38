#include "runlogin.h"

#include "credentialstore.h"
#include "frmgirisekrani.h"
#include "frmuserpasswordchange.h"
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
    secenekler.sifreKasasi = hooks.sifreKasasi ? hooks.sifreKasasi : &systemCredentialStore();
    secenekler.musteriYukle = hooks.musteriYukle;

    TfrmGirisEkrani window(session, dataModule, secenekler, parent);
    window.exec();
    LoginResult result;
    result.SessionOpen = session.SessionOpen;
    result.IlkSifre = session.SessionOpen && window.IlkSifre();
    return result;
}

bool runPasswordChange(Session &session, QWidget *parent, bool zorunlu)
{
    TfrmUserPasswordChange window(session, parent);
    window.setZorunlu(zorunlu);
    return window.exec() == QDialog::Accepted;
}
