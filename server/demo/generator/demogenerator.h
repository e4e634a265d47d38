#pragma once

#include "platform/db/connectionsettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace server::demo {

struct DemoOptions
{
    QString folder;     // where the databases go
    QString iniFolder;  // where Ayarlar.ini goes; empty: the databases' folder
    int products = 5000;
    std::uint64_t seed = 20240501;
    // Database files already in the folder are replaced only when this is set; otherwise the
    // generator refuses the folder and changes nothing.
    bool replaceDatabases = false;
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

// Writes the demo order and ERP databases into the folder and an Ayarlar.ini pointing at them
// (relative to the ini's folder; its other sections are kept). A folder that already holds
// database files is refused with an error naming them, unless replaceDatabases is set.
// Ayarlar.ini is written in one atomic step under its lock file. When the generation fails,
// the files it made are removed. The same options give the same data (dates follow the day of
// the run). Throws db::DbError.
DemoSummary generateDemo(const DemoOptions &options);

// The order and ERP database files (with their -wal, -shm and -journal files) that exist in a
// folder.
QStringList databaseFilesIn(const QString &folder);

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
// All three of the above in one atomic write. Every writer of Ayarlar.ini holds the lock file
// "<file>.lock" around its read-modify-write; a failed write leaves the old file whole.
void writeDemoIni(const QString &iniFile, const QString &orderFile, const QString &erpFile);

} // namespace server::demo
