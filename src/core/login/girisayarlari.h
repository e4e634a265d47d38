#pragma once

#include <QString>

// Section [Giris] of Ayarlar.ini, as the login window keeps it:
//   bayi_kodu  last user code that logged in successfully
//   local      state of "Local" ("-1" ticked, "0" not)
//   PassChk    state of "Şifremi Hatırla", the same coding
//   Pass       always written empty: a remembered password lives in the credential store.
//              A value left by an older version (the program's own base-64 coding) is read
//              once by the login window, moved to the store and cleared; one that cannot be
//              cleared is not used at all.
//   Terminal   the terminal number of the last successful login
class GirisAyarlari
{
public:
    explicit GirisAyarlari(const QString &iniFile);

    QString iniFile() const { return m_iniFile; }

    QString bayiKodu() const;
    void setBayiKodu(const QString &code) const;
    bool local() const;
    void setLocal(bool on) const;
    bool passChk() const;
    void setPassChk(bool on) const;
    // The password of an older version, decoded; empty when there is none.
    QString eskiPass() const;
    // False when the file could not be written (the old password then stays in it).
    bool clearPass() const;
    void setTerminal(int terminalNo) const;

    // Booleans are read leniently: "-1", "0", "True", "False" in any case, and any other whole
    // number (non-zero is true); anything else gives the default.
    static bool boolDegeri(const QString &text, bool defaultValue);
    static QString boolMetni(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

    // The key of the installation's remembered password in the credential store.
    QString sifreAnahtari() const;

private:
    QString read(const QString &key, const QString &defaultValue = QString()) const;
    bool write(const QString &key, const QString &value) const;

    QString m_iniFile;
};
