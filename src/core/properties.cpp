/*
 * Holds the installation's settings from Ayarlar.ini in the program folder, in the sections
 * [Connect] and [Build]. The constructor reads the build values once and then writes the SQL
 * Server client alias. Host, port and credentials are decoded with KeyText() each time they are
 * asked for. File settings are resolved against the program folder, or against the folder of the
 * ini file that holds them.
 */
#include "properties.h"

#include "core/common/globalnew.h"
#include "core/common/inifiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {
const QString iniName = QStringLiteral("Ayarlar.ini");
const QString connectSection = QStringLiteral("Connect");
const QString buildSection = QStringLiteral("Build");
// The standard SQL Server port, used only when neither Port nor DefaultPort is set.
constexpr int standardSqlServerPort = 1433;

// A file setting of [Connect], resolved below the program folder: but a relative name that the
// user's own Ayarlar.ini holds (a package's installation) lies in the user's data folder.
QString inHoldersFolder(const QString &iniFile, const QString &key, const QString &resolved)
{
    // Returns resolved unchanged when it is empty or when the key's holder is the program's own
    // ini file; otherwise the raw value is resolved again against the holder's folder, and an
    // absolute value stays as it is.
    const QString folder = iniValueFolder(iniFile, connectSection, key);
    if (resolved.isEmpty() || folder == QFileInfo(iniFile).absolutePath())
        return resolved;
    const QString value = IniOku(iniFile, connectSection, key, QString()).trimmed();
    return QDir::cleanPath(QDir(folder).absoluteFilePath(value));
}
} // namespace

TProperties::TProperties(const QString &programDir)
    : m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
    FProgramKey = readBuild(QStringLiteral("ProgramKey")).trimmed();
    FDefaultPort = readBuild(QStringLiteral("DefaultPort")).trimmed();
    FClientAlias = readBuild(QStringLiteral("ClientAlias")).trimmed();
    const QString zelkorHost = readBuild(QStringLiteral("ZelkorHost")).trimmed().toLower();
    // Only "false" or "0", trimmed and in any case, clear ZelkorHost; any other value leaves it as
    // it was. OzelYaslandirma below is set only by "true" or "1".
    if (zelkorHost == QLatin1String("false") || zelkorHost == QLatin1String("0"))
        ZelkorHost = false;
    const QString ozel = readBuild(QStringLiteral("OzelYaslandirma")).trimmed().toLower();
    if (ozel == QLatin1String("true") || ozel == QLatin1String("1"))
        OzelYaslandirma = true;
    FUserName = readConnect(QStringLiteral("User")).trimmed();
    FPassword = readConnect(QStringLiteral("Password")).trimmed();
    FDatabase = readConnect(QStringLiteral("Database")).trimmed();
    FEmailPass = readBuild(QStringLiteral("EmailPass")).trimmed();
    const QString digerOdeme = readBuild(QStringLiteral("DigerOdemeSistemi")).trimmed();
    // An empty value keeps the existing FDigerOdemeSistemi; FirmaUnvan below follows the same
    // rule.
    if (!digerOdeme.isEmpty())
        FDigerOdemeSistemi = digerOdeme;
    NetsisVtKullanici =
        IniOku(iniFile(), buildSection, QStringLiteral("NetsisVtKullanici"), NetsisVtKullanici);
    NetsisVtSifre = readBuild(QStringLiteral("NetsisVtSifre")).trimmed();
    if (const QString unvan = readBuild(QStringLiteral("FirmaUnvan")).trimmed(); !unvan.isEmpty())
        FirmaUnvan = unvan;
    // Runs last, after FClientAlias has been read above.
    writeClientAlias();
}

QString TProperties::iniFile() const
{
    return QDir(m_programDir).filePath(iniName);
}

QString TProperties::KeyText() const
{
    return KeyText(FProgramKey);
}

QString TProperties::KeyText(const QString &programKey)
{
    // The key text is never stored: it is a one-way digest of the decoded program key.
    const QString decoded = KodCoz(programKey.trimmed());
    if (decoded.isEmpty())
        return QString();
    // The decoded key is prefixed with a fixed label and hashed with SHA-256 64 times, each round
    // over the previous digest; the 32-byte result becomes 64 upper-case hex characters.
    QByteArray material = QByteArrayLiteral("orvendo.connect:");
    material += decoded.toUtf8();
    for (int round = 0; round < 64; ++round)
        material = QCryptographicHash::hash(material, QCryptographicHash::Sha256);
    return QString::fromLatin1(material.toHex().toUpper());
}

QString TProperties::readConnect(const QString &key) const
{
    return IniOku(iniFile(), connectSection, key, QString());
}

QString TProperties::readBuild(const QString &key) const
{
    return IniOku(iniFile(), buildSection, key, QString());
}

QString TProperties::GetHostName() const
{
    const QString key = FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    const QString stored = readConnect(key).trimmed();
    const QString keyText = KeyText();
    // With no stored host or no key text the host is empty, and no decoding is attempted.
    if (stored.isEmpty() || keyText.isEmpty())
        return QString();
    return AyarCoz(stored, keyText).trimmed();
}

int TProperties::GetPort() const
{
    QString stored = readConnect(QStringLiteral("Port")).trimmed();
    // Port falls back to DefaultPort and then to 1433; only the first two are decoded.
    if (stored.isEmpty())
        stored = FDefaultPort;
    if (stored.isEmpty())
        return standardSqlServerPort;
    const QString keyText = KeyText();
    const QString text = keyText.isEmpty() ? QString() : AyarCoz(stored, keyText).trimmed();
    bool ok = false;
    const int port = text.toInt(&ok);
    // The decoded text must be a number in 1..65535: "0", "70000", or the empty text left when
    // there is no key text, throw invalid_argument.
    if (!ok || port <= 0 || port > 65535) {
        throw std::invalid_argument(
            QStringLiteral("'%1' geçerli bir port numarası değil").arg(text).toStdString());
    }
    return port;
}

QString TProperties::GetServisHost() const
{
    QString host = GetHostName();
    // Example: with the matching build, "SRV\SQLEXPRESS" becomes "SRV"; a host without a backslash
    // is unchanged.
    if (FCompanyBr == servisHostStripBuild()) {
        const int backslash = host.indexOf(QLatin1Char('\\'));
        if (backslash >= 0)
            host = host.left(backslash);
    }
    return host;
}

void TProperties::SetLocalConnection(bool local)
{
    FLocalConnection = local;
    // Read once, as the login does; nothing is kept, every use reads the file again.
    GetHostName();
    GetServisHost();
}

QString TProperties::userName() const
{
    // An empty stored value gives an empty result without decoding; password() and database() do
    // the same.
    return FUserName.isEmpty() ? QString() : SabitCoz(FUserName, KeyText());
}

QString TProperties::password() const
{
    return FPassword.isEmpty() ? QString() : SabitCoz(FPassword, KeyText());
}

QString TProperties::database() const
{
    return FDatabase.isEmpty() ? QString() : SabitCoz(FDatabase, KeyText());
}

db::Engine TProperties::engine() const
{
    const QString value = readConnect(QStringLiteral("Engine")).trimmed();
    // Only "Embedded", in any case, selects the embedded engine; an empty value or anything else
    // gives SQL Server.
    return value.compare(QLatin1String("Embedded"), Qt::CaseInsensitive) == 0
               ? db::Engine::Embedded
               : db::Engine::SqlServer;
}

QString TProperties::resolvedFile(const QString &value) const
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Relative names are resolved below the program folder, so "data/orders.db" lands in its data
    // subfolder; an absolute name stays as it is.
    return QDir::cleanPath(QDir(m_programDir).absoluteFilePath(trimmed));
}

QString TProperties::orderDatabaseFile() const
{
    const QString key = QStringLiteral("OrderDatabase");
    return inHoldersFolder(iniFile(), key, resolvedFile(readConnect(key)));
}

QString TProperties::erpDatabaseFile() const
{
    const QString key = QStringLiteral("ErpDatabase");
    return inHoldersFolder(iniFile(), key, resolvedFile(readConnect(key)));
}

QString TProperties::odbcDriver() const
{
    return readConnect(QStringLiteral("OdbcDriver")).trimmed();
}

int TProperties::listeSatirSiniri() const
{
    constexpr int varsayilan = 20000;
    bool ok = false;
    const int value = IniOku(iniFile(), QStringLiteral("Arama"), QStringLiteral("SatirSiniri"),
                             QString())
                          .trimmed()
                          .toInt(&ok);
    // A value that is not a number, or is negative, gives 20000; "0" is kept as 0.
    return ok && value >= 0 ? value : varsayilan;
}

QString TProperties::encryption() const
{
    return db::encryptionLevel(readConnect(QStringLiteral("Encryption")));
}

QString TProperties::caFile() const
{
    const QString key = QStringLiteral("CAFile");
    return inHoldersFolder(iniFile(), key, resolvedFile(readConnect(key)));
}

bool TProperties::gomuluErp() const
{
    const QString value = readConnect(QStringLiteral("ErpKopru")).trimmed();
    // An empty ErpKopru follows the engine; otherwise only "Gomulu", in any case, turns it on.
    if (value.isEmpty())
        return engine() == db::Engine::Embedded;
    return value.compare(QLatin1String("Gomulu"), Qt::CaseInsensitive) == 0;
}

void TProperties::writeClientAlias() const
{
#ifdef Q_OS_WIN
    // The SQL Server client alias: the build's server reached over TCP/IP. A failure (no rights
    // on the machine key) is of no consequence.
    if (!FClientAlias.isEmpty()) {
        RegYaz(QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo"), FClientAlias,
               QStringLiteral("DBMSSOCN,") + FClientAlias);
    }
#endif
}
