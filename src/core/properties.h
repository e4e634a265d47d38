#pragma once

#include "platform/db/connectionsettings.h"

#include <QColor>
#include <QString>

// Build values and settings of this installation. The connection values are settings of
// Ayarlar.ini next to the executable (see src/tools/config/README.md for the file):
//   [Connect] Engine, Host, Host_Local, Port, User, Password, Database, OrderDatabase,
//             ErpDatabase, OdbcDriver
//   [Build]   ProgramKey, DefaultPort, ClientAlias, ZelkorHost
// Host, Host_Local, Port and DefaultPort are enciphered with AyarKodla, User, Password and
// Database with SabitKodla, both under the key text derived from ProgramKey (KeyText()).
class TProperties
{
public:
    // programDir: where Ayarlar.ini lives; empty means the executable's folder.
    explicit TProperties(const QString &programDir = QString());

    // --- Connections -------------------------------------------------------------------
    QString FUserName;   // enciphered SQL Server login
    QString FPassword;   // enciphered SQL Server password
    QString FDatabase;   // enciphered name of the order database
    QString FProgramKey; // 20 characters of the own base-64 coding
    QString FDefaultPort; // enciphered port used when [Connect] Port is missing
    QString FClientAlias; // "address,port" of the SQL Server client alias (Windows only)
    bool FLocalConnection = false;
    bool ZelkorHost = true; // while true the session service is not used
    QString FCompanyBr = QStringLiteral("Kestrava");

    // ERP connection, loaded from tb_ayarlar after login.
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    QString AktarimSirketi;

    // --- Appearance (build values) -----------------------------------------------------
    QString FCompanyWeb;
    bool FAracMarka = false;
    bool FGirisResmi = false;
    QString FP_Skin = QStringLiteral("iMaginary");
    QColor FP_FormColor = QColor(247, 245, 241);
    QColor FP_FormTextColor = Qt::black;
    QColor FP_TopBarColorStart = QColor(27, 136, 201);
    QColor FP_TopBarColorStop = QColor(66, 157, 210);
    QColor FP_TopBarTextColor = Qt::black;
    QColor FP_TopBarButtonColorStart = QColor(255, 237, 191);
    QColor FP_TopBarButtonColorStop = QColor(255, 186, 82);
    QColor FP_NameBarColorStar = Qt::white;
    QColor FP_NameBarColorStop = QColor(200, 200, 200);
    QColor FP_NameBarTextColor = QColor(56, 48, 29);
    QColor FP_HeaderTextColor = Qt::black;
    QColor FP_GridFirstColor = Qt::white;
    QColor FP_GridNextColor = QColor(237, 237, 237);
    QColor FP_GridCostCoulmn = QColor(205, 205, 205);
    QColor FP_GridKmpColor = QColor(198, 255, 198);
    QColor FP_GridActiveColor = QColor(32, 160, 255);
    QColor FP_GridActiveTextColor = Qt::white;
    QColor FP_ComponentsFocusColor = QColor(255, 255, 185);

    // --- Settings of tb_ayarlar the shell reads ----------------------------------------
    bool EkrarKarartma = false; // dimming behind modal windows; off until settings are read

    // --- Operations --------------------------------------------------------------------
    QString programDir() const { return m_programDir; }
    QString iniFile() const; // full path of Ayarlar.ini

    // The key text both ciphers are keyed with (their key is its 128-bit digest).
    QString KeyText() const;
    static QString KeyText(const QString &programKey);

    // Deciphered [Connect] Host (Host_Local when FLocalConnection); empty when missing or
    // undecipherable. Read from the file on every call.
    QString GetHostName() const;
    // Deciphered [Connect] Port, or the enciphered build default when the key is missing.
    // Throws std::invalid_argument when the value is not a port number.
    int GetPort() const;
    // Host of the session service: the whole host value, or, for the build that needs it,
    // only the part before the first backslash.
    QString GetServisHost() const;
    void SetLocalConnection(bool local);

    // Deciphered database login and name (empty when undecipherable).
    QString userName() const;
    QString password() const;
    QString database() const;

    // [Connect] Engine: "Embedded" selects the embedded database; anything else SQL Server.
    db::Engine engine() const;
    QString orderDatabaseFile() const; // absolute; relative settings are below programDir()
    QString erpDatabaseFile() const;
    QString odbcDriver() const;

    // The build whose session service host is only the server part of "server\instance".
    static QString servisHostStripBuild() { return QStringLiteral("Dorukan"); }

private:
    QString readConnect(const QString &key) const;
    QString readBuild(const QString &key) const;
    QString resolvedFile(const QString &value) const;
    void writeClientAlias() const;

    QString m_programDir;
};
