#include "globalnew.h"
#include "inifiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStringList>

namespace {

struct ProgramFolder
{
    QMutex mutex;
    QString directory;
    IniErrorHook errorHook;
};

ProgramFolder &folder()
{
    static ProgramFolder instance;
    return instance;
}

// QSettings keeps keys outside any section in "General"; a section of that name in the file
// is the same place for it.
QString settingsKey(const QString &section, const QString &key)
{
    if (section.isEmpty() || section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return key;
    return section + QLatin1Char('/') + key;
}

void reportReadError()
{
    IniErrorHook hook;
    {
        QMutexLocker lock(&folder().mutex);
        hook = folder().errorHook;
    }
    const QString text = QStringLiteral("Ini dosyadan okunamadı");
    const QString caption = QStringLiteral("Hata");
    if (hook)
        hook(text, caption);
    else
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
}

} // namespace

void setProgramDirectory(const QString &directory)
{
    QMutexLocker lock(&folder().mutex);
    folder().directory = directory;
}

QString programDirectory()
{
    {
        QMutexLocker lock(&folder().mutex);
        if (!folder().directory.isEmpty())
            return folder().directory;
    }
    return QCoreApplication::applicationDirPath();
}

QString programFilePath(const QString &fileName)
{
    return QDir(programDirectory()).filePath(fileName);
}

void setIniErrorHook(IniErrorHook hook)
{
    QMutexLocker lock(&folder().mutex);
    folder().errorHook = std::move(hook);
}

QString IniOku(const QString &fileName, const QString &section, const QString &key,
               const QString &defaultValue)
{
    const QString path = programFilePath(fileName);
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        reportReadError();
        return QString();
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        reportReadError();
        return QString();
    }
    const QVariant value = ini.value(settingsKey(section, key), defaultValue);
    // A hand-written value with commas comes back as a list; the text is what was meant.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool IniYaz(const QString &fileName, const QString &section, const QString &key,
            const QString &value)
{
    const QString path = programFilePath(fileName);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    ini.setValue(settingsKey(section, key), value);
    ini.sync();
    return ini.status() == QSettings::NoError;
}
