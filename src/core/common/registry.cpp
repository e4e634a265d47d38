#include "globalnew.h"

#include <QSettings>

// On Windows the value goes under HKEY_LOCAL_MACHINE\SOFTWARE\<subKey>, as the SQL Server
// client tools expect. Elsewhere it goes into the machine-wide settings store of the program
// (organisation "Orvendo"); like the registry, that needs the right to write there.
bool RegYaz(const QString &subKey, const QString &valueName, const QString &value)
{
    QString path = subKey;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.isEmpty() || valueName.isEmpty())
        return false;

#ifdef Q_OS_WIN
    QSettings store(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE"), QSettings::NativeFormat);
#else
    QSettings store(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Orvendo"),
                    QStringLiteral("Orvendo"));
#endif
    if (store.status() != QSettings::NoError)
        return false;
    store.beginGroup(path);
    store.setValue(valueName, value);
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}
