/*
 * Reads and writes keys of section Giris in the given ini file through IniOku and IniYaz; every
 * getter reads the file again and nothing is cached. Booleans are written as "-1" and "0" by
 * boolMetni and parsed leniently by boolDegeri.
 */
#include "girisayarlari.h"

#include "core/common/globalnew.h"

#include <QDir>

namespace {
const QString section = QStringLiteral("Giris");
} // namespace

GirisAyarlari::GirisAyarlari(const QString &iniFile)
    : m_iniFile(iniFile)
{
}

QString GirisAyarlari::read(const QString &key, const QString &defaultValue) const
{
    return IniOku(m_iniFile, section, key, defaultValue);
}

bool GirisAyarlari::write(const QString &key, const QString &value) const
{
    return IniYaz(m_iniFile, section, key, value);
}

bool GirisAyarlari::boolDegeri(const QString &text, bool defaultValue)
{
    // Traced: " TRUE " gives true, "-1" parses to -1 and gives true, "0" gives false, while "yes"
    // and "" fail toInt and give the default.
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number != 0 : defaultValue;
}

QString GirisAyarlari::bayiKodu() const
{
    return read(QStringLiteral("bayi_kodu"));
}

void GirisAyarlari::setBayiKodu(const QString &code) const
{
    // The write result is dropped here; only clearPass reports it.
    write(QStringLiteral("bayi_kodu"), code);
}

bool GirisAyarlari::local() const
{
    // A missing key reads as "False" and so as false.
    return boolDegeri(read(QStringLiteral("local"), QStringLiteral("False")), false);
}

void GirisAyarlari::setLocal(bool on) const
{
    write(QStringLiteral("local"), boolMetni(on));
}

bool GirisAyarlari::passChk() const
{
    return boolDegeri(read(QStringLiteral("PassChk"), QStringLiteral("False")), false);
}

void GirisAyarlari::setPassChk(bool on) const
{
    write(QStringLiteral("PassChk"), boolMetni(on));
}

QString GirisAyarlari::eskiPass() const
{
    const QString stored = read(QStringLiteral("Pass")).trimmed();
    // A blank or whitespace-only value returns empty without calling KodCoz.
    return stored.isEmpty() ? QString() : KodCoz(stored);
}

bool GirisAyarlari::clearPass() const
{
    // The success of the write is returned so the caller can tell whether the old password really
    // left the file.
    return write(QStringLiteral("Pass"), QString());
}

QString GirisAyarlari::sifreAnahtari() const
{
    // One remembered password per installation.
    return QStringLiteral("giris:") + QDir::cleanPath(m_iniFile);
}

void GirisAyarlari::setTerminal(int terminalNo) const
{
    write(QStringLiteral("Terminal"), QString::number(terminalNo));
}
