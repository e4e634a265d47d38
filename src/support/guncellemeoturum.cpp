/*
 * Reads the automatic-update settings of the session and attaches the update object to the main
 * window. guncellemeAyarlari decodes the [Update] values with the properties' key text and
 * resolves the CA file path. It also fills in the build, the program paths, the current version
 * and the log file. GuncellemeAyarla must run before GuncellemeSihirbazi, which finds the object
 * through the session.
 */
#include "guncellemeoturum.h"

#include "core/common/globalnew.h"
#include "core/common/inifiles.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/ui/messages.h"
#include "platform/update/wizard/updatewizard.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

namespace {
const QString section = QStringLiteral("Update");
} // namespace

update::WebUpdateConfig guncellemeAyarlari(const TProperties &properties)
{
    const QString ini = properties.iniFile();
    const QString keyText = properties.KeyText();
    auto read = [&](const char *key) {
        return IniOku(ini, section, QLatin1String(key)).trimmed();
    };
    auto setting = [&](const char *key) {
        const QString stored = read(key);
        // An empty stored value or an empty key gives an empty setting, with no attempt to decode;
        // Address is decoded with AyarCoz, User and Password with SabitCoz.
        return stored.isEmpty() || keyText.isEmpty() ? QString() : AyarCoz(stored, keyText);
    };
    auto constant = [&](const char *key) {
        const QString stored = read(key);
        return stored.isEmpty() || keyText.isEmpty() ? QString() : SabitCoz(stored, keyText);
    };

    update::WebUpdateConfig config;
    config.address = setting("Address");
    config.user = constant("User");
    config.password = constant("Password");
    const QString caFile = read("CaFile");
    if (!caFile.isEmpty())
        config.caFile = QDir::cleanPath(
            QDir(iniValueFolder(ini, section, QStringLiteral("CaFile"))).absoluteFilePath(caFile));
    config.build = properties.FCompanyBr;
    config.programDir = properties.programDir();
    config.programFile = QCoreApplication::applicationFilePath();
    config.currentVersion = DosyaVersiyonu(config.programFile);
    // A program running from programDirectory() logs into the data folder; any other program
    // folder gets the log's default place for that folder.
    config.logFile = config.programDir == programDirectory()
                         ? dataFilePath(QLatin1String(update::UpdateLog::fileName))
                         : update::UpdateLog::defaultFile(config.programDir);
    return config;
}

void GuncellemeAyarla(TfrmListeMain &window)
{
    auto *kit = new update::WebUpdate(&window);
    // Stored in the session before configure, so the object stays reachable and owned by the
    // window even when configure throws.
    window.session().WebUpdate = kit;
    try {
        kit->configure(guncellemeAyarlari(window.properties()));
    } catch (const std::exception &error) {
        ShowUyari(QStringLiteral("Hata : ") + QString::fromStdString(error.what()), 1);
    }
}

bool GuncellemeSihirbazi(TfrmListeMain &window)
{
    update::WebUpdate *kit = window.session().WebUpdate;
    // False when no update object was set up.
    return kit && runUpdateWizard(*kit, &window);
}
