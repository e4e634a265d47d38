#pragma once

#include <QString>

namespace db {

enum class Engine { SqlServer, Embedded };

// Everything needed to open one connection. Secrets arrive here already deciphered and are
// never logged or shown.
struct ConnectionSettings
{
    Engine engine = Engine::Embedded;

    // SQL Server over ODBC (FreeTDS on Linux, the native driver on Windows).
    QString host;    // address, or address\instance
    int port = 1433; // 0: none; the host may then carry ",port" itself
    QString database;
    QString user;
    QString password;
    QString applicationName; // the session tag, e.g. K42.t2.v3.1.0.57
    QString odbcDriver;      // empty: the platform's default driver name
    int connectTimeoutSeconds = 5;
    // Tests only: an ODBC connection string used as it stands instead of the one built from
    // the values above, to run this engine's code under another ODBC driver. Never read from
    // the settings file.
    QString rawOdbcConnectionString;
    // The most rows a list (Connection::queryList: the search, the lookups) reads; 0: all.
    int listRowLimit = 20000;
    // Encryption of the link: "off", "request" (encrypted when the server offers it) or
    // "require"; empty means "request". A CA file (PEM) makes the server's certificate checked:
    // signed by it and issued to the host name.
    QString encryption;
    QString caFile;

    // Embedded engine: the order database file and the ERP company database file; the ERP
    // file is attached to the order database, read-only, so that ERP tables are visible from
    // it (an order connection never writes or locks the ERP file).
    QString orderDatabaseFile;
    QString erpDatabaseFile;
    // Embedded engine: the ERP company's own connection (the ERP bridge's): the ERP file is
    // the main database, read-write, nothing attached; orderDatabaseFile is not used.
    bool erpCompany = false;
};

// The ODBC connection string for SQL Server built from the settings (UTF-8 client charset,
// application name, encryption; the login timeout travels in odbcConnectOptions()). Values are
// braced so that ';' or '}' in them cannot add keys of their own.
QString odbcConnectionString(const ConnectionSettings &settings);

// The QODBC connect options for the settings: the login timeout (connectTimeoutSeconds).
QString odbcConnectOptions(const ConnectionSettings &settings);

// The encryption setting as FreeTDS spells it: "off", "request" (also for an empty value) or
// "require" (also for any value it does not know, so that a typing error never weakens it).
QString encryptionLevel(const QString &value);

// FreeTDS takes a CA file only from its configuration file (freetds.conf), not from the
// connection string. With a CA file the connection string names a section of its own
// (SERVERNAME) that carries the server, the encryption and the CA file; the data layer hands
// it to the driver through FREETDSCONF. Empty name when no section is needed (no CA file, or
// another driver). Throws DbError when a value cannot be written into such a file.
struct FreeTdsSection
{
    QString name;
    QString text; // the section, header included
};
FreeTdsSection freeTdsSection(const ConnectionSettings &settings);

} // namespace db
