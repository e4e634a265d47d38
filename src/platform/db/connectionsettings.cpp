#include "connectionsettings.h"

#include <QStringList>

namespace db {

namespace {

// An ODBC attribute value in braces; a '}' inside is doubled, so that ';', '=' or '}' in a
// value cannot end it and add keys of its own.
QString braced(const QString &value)
{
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

} // namespace

QString odbcConnectionString(const ConnectionSettings &settings)
{
    if (!settings.rawOdbcConnectionString.isEmpty())
        return settings.rawOdbcConnectionString;
    const QString driver = settings.odbcDriver.isEmpty() ? defaultDriver() : settings.odbcDriver;
    QString host = settings.host.trimmed();
    int port = settings.port;
    // "host,port" as the legacy data source carries it when no port is set on its own.
    if (port <= 0) {
        const int comma = int(host.lastIndexOf(u','));
        bool numeric = false;
        const int carried = comma > 0 ? host.mid(comma + 1).trimmed().toInt(&numeric) : 0;
        if (numeric && carried > 0) {
            port = carried;
            host = host.left(comma).trimmed();
        }
    }

    QStringList parts;
    parts << QStringLiteral("DRIVER=") + braced(driver);
    if (isFreeTds(driver)) {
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
    if (isFreeTds(driver))
        parts << QStringLiteral("ClientCharset=UTF-8") << QStringLiteral("TDS_Version=7.4");
    return parts.join(u';');
}

QString odbcConnectOptions(const ConnectionSettings &settings)
{
    const int seconds = settings.connectTimeoutSeconds > 0 ? settings.connectTimeoutSeconds : 5;
    return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(seconds);
}

} // namespace db
