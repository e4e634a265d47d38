/*
 * Reads, checks, writes and parses the [Terminal] identity of an installation. number() turns text
 * into a number and gives -1 for anything else, which fails both range checks. fail() fills the
 * optional message pointer and returns false, so each check ends in a single line.
 */
#include "terminalkimlik.h"

#include "core/common/globalnew.h"
#include "core/common/inifiles.h"

namespace {
const QString section = QStringLiteral("Terminal");
const QString modeKey = QStringLiteral("GirisSekli");
const QString terminalKey = QStringLiteral("TerminalNo");

// -1 for a text that is not a number.
int number(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 7 " gives 7, while "7a" or "" gives -1.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

bool fail(QString *hata, const QString &text)
{
    if (hata)
        *hata = text;
    return false;
}
} // namespace

bool TerminalKimlik::gecerli(QString *hata) const
{
    // The login mode is checked first, so when both values are wrong only its message is given.
    if (GirisSekli != plasiyerGirisi && GirisSekli != musteriGirisi)
        return fail(hata, QStringLiteral("Giriş şekli 0 (plasiyer) ya da 1 (müşteri) olmalı"));
    if (!gecerliTerminal(TerminalNo))
        return fail(hata, QStringLiteral("Terminal numarası 1 ile 12 arasında olmalı"));
    return true;
}

TerminalKimlik TerminalKimlik::oku(const QString &iniFile)
{
    TerminalKimlik kimlik;
    // Missing keys fall back to mode 1 and terminal 1; a value such as "x" becomes -1, which
    // gecerli() refuses.
    kimlik.GirisSekli = number(IniOku(iniFile, section, modeKey, QString::number(musteriGirisi)));
    kimlik.TerminalNo = number(IniOku(iniFile, section, terminalKey, QStringLiteral("1")));
    return kimlik;
}

bool TerminalKimlik::yaz(const QString &iniFile, QString *hata) const
{
    if (!gecerli(hata))
        return false;
    // Nothing is written when a value is out of range; both keys go in one call.
    if (IniYazHepsi(iniFile, {{section, modeKey, QString::number(GirisSekli)},
                              {section, terminalKey, QString::number(TerminalNo)}}))
        return true;
    return fail(hata, QStringLiteral("%1 yazılamadı").arg(iniFile));
}

bool TerminalKimlik::ayristir(const QString &girisSekli, const QString &terminalNo,
                              TerminalKimlik *kimlik, QString *hata)
{
    // Works on a copy and writes *kimlik only after both checks pass, so a failure leaves it
    // unchanged; kimlik must not be null.
    TerminalKimlik result = *kimlik;
    // A null string means the value was not given, and the current one stays; an empty but
    // non-null string is parsed and fails as -1.
    if (!girisSekli.isNull()) {
        const QString mode = girisSekli.trimmed().toLower();
        // Example: " Plasiyer " gives 0, "müşteri" or "1" gives 1, and "2" fails.
        if (mode == QLatin1String("plasiyer"))
            result.GirisSekli = plasiyerGirisi;
        else if (mode == QLatin1String("musteri") || mode == QStringLiteral("müşteri"))
            result.GirisSekli = musteriGirisi;
        else
            result.GirisSekli = number(mode);
        if (result.GirisSekli != plasiyerGirisi && result.GirisSekli != musteriGirisi)
            return fail(hata,
                        QStringLiteral("Giriş şekli 0 (plasiyer) ya da 1 (müşteri) olmalı: %1")
                            .arg(girisSekli));
    }
    if (!terminalNo.isNull()) {
        result.TerminalNo = number(terminalNo);
        if (!gecerliTerminal(result.TerminalNo))
            return fail(
                hata,
                QStringLiteral("Terminal numarası 1 ile 12 arasında olmalı: %1").arg(terminalNo));
    }
    *kimlik = result;
    return true;
}
