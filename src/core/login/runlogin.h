#pragma once

#include <QString>

#include <functional>

class CredentialStore;
class QWidget;
class TDataListeModul;
struct Session;

// What a login gives the start-up sequence.
struct LoginResult
{
    bool SessionOpen = false; // the login succeeded (also left in Session::SessionOpen)
    bool IlkSifre = false;    // logged in with the initial password: the change is mandatory
};

struct LoginHooks
{
    // MusteriYukle of the session: called after a successful customer login with the typed
    // account code and the terminal number. Without it only CariKodu is set.
    std::function<void(const QString &cariKodu, int terminalNo)> musteriYukle;
    // Where a remembered password is kept; nullptr: the operating system's store.
    CredentialStore *sifreKasasi = nullptr;
};

// Reads the terminal identity ([Terminal]) and the initial password ([Build] IlkSifre) from the
// session's Ayarlar.ini, shows the login window modally and frees it. The session user is
// filled; SessionOpen tells whether the program may go on.
LoginResult runLogin(Session &session, TDataListeModul &dataModule, QWidget *parent,
                     const LoginHooks &hooks = {});

// The password change window, modal: mandatory right after a login with the initial password
// (it cannot be left without a change), voluntary from the tool bar. True when the password was
// changed; a remembered password of the installation is then replaced by the new one.
// sifreKasasi nullptr: the operating system's store.
bool runPasswordChange(Session &session, QWidget *parent, bool zorunlu,
                       CredentialStore *sifreKasasi = nullptr);

// [Build] IlkSifre of Ayarlar.ini: the initial password given to new users; "abc" when unset.
QString ilkSifreAyari(const QString &iniFile);
