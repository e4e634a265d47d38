#pragma once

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
// installation without a key gets a fresh random one.
class ConnectWriter
{
public:
    explicit ConnectWriter(const QString &programDir);

    // Checks and writes; false with a message in the program's words on bad input.
    bool write(const ConnectValues &values, QString *error);

    // The deciphered values of the file, the password masked.
    QString describe() const;

    static QString randomProgramKey();

private:
    QString read(const QString &section, const QString &key) const;
    bool store(const QString &section, const QString &key, const QString &value,
               QString *error);

    QString m_programDir;
};
