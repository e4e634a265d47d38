/*
 * Reads the error-mail settings from the [Build] section, trimming each value; a missing,
 * non-numeric or out-of-range port keeps the default of 587.
 */
#include "errormailsettings.h"

#include "core/common/globalnew.h"

ErrorMailSettings ErrorMailSettings::read(const QString &iniFile)
{
    const QString section = QStringLiteral("Build");
    const auto value = [&](const char *key) {
        return IniOku(iniFile, section, QString::fromLatin1(key)).trimmed();
    };
    ErrorMailSettings settings;
    settings.host = value("EmailHost");
    bool ok = false;
    const int port = value("EmailPort").toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        settings.port = port;
    settings.mailbox = value("EmailUser");
    settings.FEmailPass = value("EmailPass");
    settings.supportAddress = value("EmailTo");
    // Only "H", in either case, turns the STARTTLS requirement off; an empty or missing value
    // keeps it on.
    settings.tlsRequired = value("EmailTls").compare(QLatin1String("H"), Qt::CaseInsensitive) != 0;
    return settings;
}
