#pragma once

#include "platform/db/connectionsettings.h"

#include <QString>

#include <cstdint>

namespace server::demo {

struct DemoOptions
{
    QString folder;
    int products = 5000;
    std::uint64_t seed = 20240501;
};

struct DemoSummary
{
    QString orderDatabaseFile;
    QString erpDatabaseFile;
    QString iniFile;
    int accounts = 0;
    int representatives = 0;
    int products = 0;
    int pictures = 0;

    // An embedded connection on the two demo databases.
    db::ConnectionSettings connectionSettings() const
    {
        db::ConnectionSettings settings;
        settings.engine = db::Engine::Embedded;
        settings.orderDatabaseFile = orderDatabaseFile;
        settings.erpDatabaseFile = erpDatabaseFile;
        return settings;
    }
};

// Writes the demo order and ERP databases and an Ayarlar.ini pointing at them into the folder,
// replacing older demo databases there (other Ayarlar.ini sections are kept). The same options
// give the same data (dates follow the day of the run). Throws db::DbError.
DemoSummary generateDemo(const DemoOptions &options);

// The demo logins (documented in server/README.md).
QString demoDealerPassword(int terminal); // "bayi1" for terminal 1, ...
QString demoRepresentativePassword();     // every representative login
QString demoOfficePassword();             // the office user MERKEZ
QString demoInitialPassword();            // the client's initial password ([Build] IlkSifre)

// Sets the keys of section [Connect] in an ini file, keeping every other line as it is.
void writeConnectSection(const QString &iniFile, const QString &orderFile, const QString &erpFile);
// Adds the terminal identity of a customer terminal (section [Terminal]: GirisSekli=1,
// TerminalNo=1) when the file has none; an installation's own identity is kept.
void writeTerminalSection(const QString &iniFile);
// Adds the demo distributor's title, address, telephone and logo (section [Build]: FirmaUnvan,
// FirmaAdres, FirmaTelefon, FirmaLogo, the logo file beside the ini file) where they are
// missing.
void writeBuildSection(const QString &iniFile);

} // namespace server::demo
