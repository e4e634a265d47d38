/*
 * Turns ConnectionSettings into the text an ODBC driver needs to reach SQL Server: the connection
 * string, the login timeout option and, for FreeTDS with a CA file, a named section for the
 * FreeTDS configuration file. serverAndPort and encryptionLevel feed both the connection string
 * and the section, so they agree on host, port and encryption. When freeTdsSection returns a
 * section, the connection string points to it by SERVERNAME instead of giving the server itself.
 */
#include "connectionsettings.h"

#include "dberror.h"

#include <QCryptographicHash>
#include <QPair>
#include <QStringList>

namespace db {

namespace {

// An ODBC attribute value in braces; a '}' inside is doubled, so that ';', '=' or '}' in a
// value cannot end it and add keys of its own.
QString braced(const QString &value)
{
    // Example: a password "a}b" becomes "{a}}b}".
    QString escaped = value;
    escaped.replace(u'}', QLatin1String("}}"));
    return u'{' + escaped + u'}';
}

QString defaultDriver()
{
#ifdef Q_OS_WIN
    return QStringLiteral("SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

bool isFreeTds(const QString &driver)
{
    return driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

// The server and port the settings name: "host,port" as the legacy data source carries it
// when no port is set on its own.
QPair<QString, int> serverAndPort(const ConnectionSettings &settings)
{
    QString host = settings.host.trimmed();
    int port = settings.port;
    if (port <= 0) {
        // Example: host "db.local,1433" with port 0 gives ("db.local", 1433). A tail that is
        // missing, non-numeric or not above zero leaves the host as it is. A comma at position 0
        // is not taken as a separator.
        const int comma = int(host.lastIndexOf(u','));
        bool numeric = false;
        const int carried = comma > 0 ? host.mid(comma + 1).trimmed().toInt(&numeric) : 0;
        if (numeric && carried > 0) {
            port = carried;
            host = host.left(comma).trimmed();
        }
    }
    return {host, port};
}

QString driverOf(const ConnectionSettings &settings)
{
    return settings.odbcDriver.isEmpty() ? defaultDriver() : settings.odbcDriver;
}

} // namespace

// Empty or "request" gives "request", and "off" gives "off". Any other text, including an unknown
// word, gives "require".
QString encryptionLevel(const QString &value)
{
    const QString level = value.trimmed().toLower();
    if (level.isEmpty() || level == QLatin1String("request"))
        return QStringLiteral("request");
    if (level == QLatin1String("off"))
        return QStringLiteral("off");
    return QStringLiteral("require");
}

FreeTdsSection freeTdsSection(const ConnectionSettings &settings)
{
    // An empty section, whose name is empty, tells odbcConnectionString to name the server
    // directly.
    if (settings.caFile.trimmed().isEmpty() || !isFreeTds(driverOf(settings)))
        return {};
    const auto [server, port] = serverAndPort(settings);
    QString host = server;
    QString instance;
    // A host such as "SRV\INST" splits into host "SRV" and instance "INST"; without a backslash
    // the instance stays empty.
    const int slash = int(host.indexOf(u'\\'));
    if (slash >= 0) {
        instance = host.mid(slash + 1);
        host = host.left(slash);
    }
    const QString caFile = settings.caFile.trimmed();
    // Each value becomes part of a line in the configuration file. A line break, '[' or ';' in a
    // value could therefore end that line or add text the file reads on its own, so such a value
    // throws instead of being written.
    for (const QString &value : {host, instance, caFile}) {
        if (value.contains(u'\n') || value.contains(u'\r') || value.contains(u'[') ||
            value.contains(u';')) {
            throw DbError(QStringLiteral("Bağlantı ayarı FreeTDS ayar dosyasına yazılamıyor: %1")
                              .arg(value));
        }
    }
    QStringList lines;
    lines << QStringLiteral("\thost = ") + host;
    // FreeTDS takes a port or an instance, not both: the port wins, as in the connection string.
    if (port > 0)
        lines << QStringLiteral("\tport = %1").arg(port);
    else if (!instance.isEmpty())
        lines << QStringLiteral("\tinstance = ") + instance;
    lines << QStringLiteral("\ttds version = 7.4")
          << QStringLiteral("\tencryption = ") + encryptionLevel(settings.encryption)
          << QStringLiteral("\tca file = ") + caFile
          << QStringLiteral("\tcheck certificate hostname = yes");
    // The name comes from a hash of the section's lines, so identical settings always give the
    // same section name.
    const QByteArray key = lines.join(u'\n').toUtf8();
    FreeTdsSection section;
    section.name = QStringLiteral("orvendo-") +
                   QString::fromLatin1(
                       QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(12));
    section.text = u'[' + section.name + QStringLiteral("]\n") + lines.join(u'\n') + u'\n';
    return section;
}

QString odbcConnectionString(const ConnectionSettings &settings)
{
    const QString driver = driverOf(settings);
    const auto [host, port] = serverAndPort(settings);
    const FreeTdsSection section = freeTdsSection(settings);

    QStringList parts;
    parts << QStringLiteral("DRIVER=") + braced(driver);
    // There are three ways to name the server: a FreeTDS section by name, FreeTDS with a separate
    // PORT key, or the native driver with "host,port" in SERVER.
    if (!section.name.isEmpty()) {
        parts << QStringLiteral("SERVERNAME=") + braced(section.name);
    } else if (isFreeTds(driver)) {
        parts << QStringLiteral("SERVER=") + braced(host);
        if (port > 0)
            parts << QStringLiteral("PORT=") + braced(QString::number(port));
    } else {
        parts << QStringLiteral("SERVER=") +
                     braced(port > 0 ? host + u',' + QString::number(port) : host);
    }
    if (!settings.database.isEmpty())
        parts << QStringLiteral("DATABASE=") + braced(settings.database);
    parts << QStringLiteral("UID=") + braced(settings.user);
    parts << QStringLiteral("PWD=") + braced(settings.password);
    if (!settings.applicationName.isEmpty())
        parts << QStringLiteral("APP=") + braced(settings.applicationName);
    const QString level = encryptionLevel(settings.encryption);
    // FreeTDS always gets its charset, TDS version and encryption level. The native driver gets an
    // Encrypt key only when the level differs from "request".
    if (isFreeTds(driver)) {
        parts << QStringLiteral("ClientCharset=UTF-8") << QStringLiteral("TDS_Version=7.4")
              << QStringLiteral("Encryption=") + level;
    } else if (level != QLatin1String("request")) {
        // The native driver: encrypted or not; "request" is its own default. It checks the
        // certificate against the system's certificate store.
        parts << QStringLiteral("Encrypt=") +
                     (level == QLatin1String("require") ? QStringLiteral("yes")
                                                        : QStringLiteral("no"));
    }
    return parts.join(u';');
}

QString odbcConnectOptions(const ConnectionSettings &settings)
{
    // A timeout of zero or below falls back to 5 seconds.
    const int seconds = settings.connectTimeoutSeconds > 0 ? settings.connectTimeoutSeconds : 5;
    return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(seconds);
}

} // namespace db
