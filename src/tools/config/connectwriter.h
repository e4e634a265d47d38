#pragma once

#include "core/common/inifiles.h"

#include <QString>

#include <optional>

// The connection values of an installation as the installer gives them, in clear. Values not
// set are left as they are in the file.
struct ConnectValues
{
    std::optional<QString> engine;        // "SqlServer" or "Embedded"
    std::optional<QString> host;
    std::optional<QString> localHost;
    std::optional<QString> port;
    std::optional<QString> defaultPort;
    std::optional<QString> orderDatabase;
    std::optional<QString> erpDatabase;
    std::optional<QString> odbcDriver;
    std::optional<QString> encryption; // "off", "request" or "require"
    std::optional<QString> caFile;     // CA certificate (PEM), relative to the program folder
    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> database;
    std::optional<QString> programKey;
    // [Update]: the update server.
    std::optional<QString> updateAddress;
    std::optional<QString> updateUser;
    std::optional<QString> updatePassword;
    std::optional<QString> updateCaFile;
};

// Writes Ayarlar.ini in a program folder: clear values go in enciphered exactly as the program
// deciphers them (TProperties). A new program key re-enciphers the values already there; an
// installation without a key gets a fresh random one. A new installation (no server address
// and no encryption setting in the file yet) gets Encryption=require unless told otherwise.
class ConnectWriter
{
public:
    explicit ConnectWriter(const QString &programDir);

    // Checks and writes, together with the extra values, in one atomic write of the file:
    // all or nothing. False with a message in the program's words on bad input or when the
    // file cannot be written.
    bool write(const ConnectValues &values, QString *error,
               const QList<IniDegeri> &extra = {});

    // The deciphered values of the file, the password masked.
    QString describe() const;

    static QString randomProgramKey();

private:
    QString read(const QString &section, const QString &key) const;

    QString m_programDir;
};
