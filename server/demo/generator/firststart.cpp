/*
 * Decides what a start without Ayarlar.ini does and reports it in a FirstStart. Database files
 * already in the program folder or its "veri" folder are left untouched and listed, so the caller
 * can show databasesWithoutSettingsMessage. Otherwise the demo is generated into "veri". A DbError
 * from the generator becomes the Failed outcome with its text.
 */
#include "firststart.h"

#include "demogenerator.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QFileInfo>

namespace server::demo {

QString firstStartDataFolder(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("veri"));
}

FirstStart prepareFirstStart(const QString &programDir, int products)
{
    FirstStart result;
    // An existing Ayarlar.ini returns the default outcome, Configured, before any folder is
    // searched.
    if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("Ayarlar.ini"))))
        return result;
    const QString dataFolder = firstStartDataFolder(programDir);
    // Both folders are searched, so databases left in either one keep the demo from being written
    // next to them.
    result.databases = databaseFilesIn(programDir) + databaseFilesIn(dataFolder);
    if (!result.databases.isEmpty()) {
        result.outcome = FirstStart::Outcome::DatabasesFound;
        return result;
    }
    try {
        DemoOptions options;
        options.folder = dataFolder;
        // Ayarlar.ini is looked for in the program folder above, so the settings folder is the
        // program folder while the databases go into "veri".
        options.iniFolder = programDir;
        options.products = products;
        generateDemo(options);
        result.outcome = FirstStart::Outcome::DemoWritten;
    } catch (const db::DbError &error) {
        result.outcome = FirstStart::Outcome::Failed;
        result.error = error.text();
    }
    return result;
}

QString databasesWithoutSettingsMessage(const QStringList &files)
{
    QStringList shown;
    // Native separators make the listed paths read as the platform writes them, e.g. backslashes
    // on Windows.
    for (const QString &file : files)
        shown << QDir::toNativeSeparators(file);
    return QStringLiteral("Ayarlar.ini bulunamadı, ama program klasöründe veritabanı dosyaları "
                          "var:\n%1\n\nVerilerinizi korumak için hiçbir şey değiştirilmedi. "
                          "Bağlantı ayarlarını orvendo-config ile yeniden yazınız ya da "
                          "Ayarlar.ini dosyasını yedekten geri koyunuz.")
        .arg(shown.join(QLatin1Char('\n')));
}

} // namespace server::demo
