/*
 * Checks and writes the connection settings of Ayarlar.ini in the program directory, enciphering
 * values under the program key. write checks the engine, ports, encryption level and CA file
 * before anything else. It then works out each entry's clear text, either given or deciphered from
 * the file under the old key, and enciphers it under the new key. All changes are collected for
 * one IniYazHepsi call. describe reads the same table back for display, so a new setting needs a
 * row in entries and a ConnectValues member.
 */
#include "connectwriter.h"

#include "core/common/globalnew.h"
#include "core/properties.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString iniName = QStringLiteral("Ayarlar.ini");
const QString connectSection = QStringLiteral("Connect");
const QString buildSection = QStringLiteral("Build");

// None is stored as it is; Setting and Constant use two different pairs of coding functions.
enum class Cipher { None, Setting, Constant };

struct Entry
{
    const char *section;
    const char *key;
    Cipher cipher;
    // Pointer to the ConnectValues member of the entry; an unset optional means "not given".
    std::optional<QString> ConnectValues::*value;
};

// The order of rows is the order of writing and of describe's lines.
const Entry entries[] = {
    {"Connect", "Engine", Cipher::None, &ConnectValues::engine},
    {"Connect", "Host", Cipher::Setting, &ConnectValues::host},
    {"Connect", "Host_Local", Cipher::Setting, &ConnectValues::localHost},
    {"Connect", "Port", Cipher::Setting, &ConnectValues::port},
    {"Build", "DefaultPort", Cipher::Setting, &ConnectValues::defaultPort},
    {"Connect", "OrderDatabase", Cipher::None, &ConnectValues::orderDatabase},
    {"Connect", "ErpDatabase", Cipher::None, &ConnectValues::erpDatabase},
    {"Connect", "OdbcDriver", Cipher::None, &ConnectValues::odbcDriver},
    {"Connect", "Encryption", Cipher::None, &ConnectValues::encryption},
    {"Connect", "CAFile", Cipher::None, &ConnectValues::caFile},
    {"Connect", "User", Cipher::Constant, &ConnectValues::user},
    {"Connect", "Password", Cipher::Constant, &ConnectValues::password},
    {"Connect", "Database", Cipher::Constant, &ConnectValues::database},
    {"Update", "Address", Cipher::Setting, &ConnectValues::updateAddress},
    {"Update", "User", Cipher::Constant, &ConnectValues::updateUser},
    {"Update", "Password", Cipher::Constant, &ConnectValues::updatePassword},
    {"Update", "CaFile", Cipher::None, &ConnectValues::updateCaFile},
};

QString decipher(Cipher cipher, const QString &stored, const QString &keyText)
{
    // An empty stored value stays empty under any cipher.
    if (stored.isEmpty() || cipher == Cipher::None)
        return stored;
    // Without a key the answer is empty, which write and describe treat as undecipherable when
    // something was stored.
    if (keyText.isEmpty())
        return QString();
    return cipher == Cipher::Setting ? AyarCoz(stored, keyText) : SabitCoz(stored, keyText);
}

QString encipher(Cipher cipher, const QString &clear, const QString &keyText)
{
    if (clear.isEmpty() || cipher == Cipher::None)
        return clear;
    // No key check here; write only calls this after making sure the new key text is not empty.
    return cipher == Cipher::Setting ? AyarKodla(clear, keyText) : SabitKodla(clear, keyText);
}

bool validPort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // "0", "70000" and "80a" are refused; surrounding spaces are allowed.
    return ok && port > 0 && port <= 65535;
}
} // namespace

ConnectWriter::ConnectWriter(const QString &programDir)
    : m_programDir(programDir)
{
}

QString ConnectWriter::read(const QString &section, const QString &key) const
{
    // Each read opens the file again through IniOku; the value is trimmed.
    return IniOku(QDir(m_programDir).filePath(iniName), section, key).trimmed();
}

QString ConnectWriter::randomProgramKey()
{
    // Fifteen printable characters become the twenty of the program's own base-64 coding.
    QString text;
    // bounded(94) gives 0..93, so the characters run from 0x21 to 0x7E, printable ASCII without
    // the space.
    for (int i = 0; i < 15; ++i)
        text.append(QChar(0x21 + int(QRandomGenerator::system()->bounded(0x7E - 0x21 + 1))));
    return Kodla(text);
}

bool ConnectWriter::write(const ConnectValues &values, QString *error,
                          const QList<IniDegeri> &extra)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (values.engine) {
        const QString engine = values.engine->trimmed();
        // Compared without regard to case; the value is written trimmed, in the case it was given.
        if (engine.compare(QLatin1String("SqlServer"), Qt::CaseInsensitive) != 0
            && engine.compare(QLatin1String("Embedded"), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("Bağlantı türü SqlServer ya da Embedded olmalı: %1")
                            .arg(engine));
    }
    for (const auto &port : {values.port, values.defaultPort}) {
        // A given but empty port passes and is written empty.
        if (port && !port->trimmed().isEmpty() && !validPort(*port))
            return fail(
                QStringLiteral("Port 1 ile 65535 arasında bir sayı olmalı: %1").arg(*port));
    }
    ConnectValues checked = values;
    if (checked.encryption) {
        // Normalised: " Require " is checked and written as "require".
        const QString level = checked.encryption->trimmed().toLower();
        if (level != QLatin1String("off") && level != QLatin1String("request") &&
            level != QLatin1String("require"))
            return fail(QStringLiteral("Şifreleme off, request ya da require olmalı: %1")
                            .arg(*checked.encryption));
        checked.encryption = level;
    } else if (read(connectSection, QStringLiteral("Encryption")).isEmpty() &&
               read(connectSection, QStringLiteral("Host")).isEmpty()) {
        // A new installation is encrypted from the start; an existing one keeps working as
        // before (a missing setting means "request").
        checked.encryption = QStringLiteral("require");
    }
    // A relative CA path is resolved against the program directory; only its existence is checked,
    // and the text is written trimmed as given.
    if (checked.caFile && !checked.caFile->trimmed().isEmpty() &&
        !QFileInfo(QDir(m_programDir).absoluteFilePath(checked.caFile->trimmed())).isFile())
        return fail(QStringLiteral("CA dosyası bulunamadı: %1").arg(*checked.caFile));

    const QString oldKey = read(buildSection, QStringLiteral("ProgramKey"));
    // A given empty key trims to empty and so gets a random new key.
    QString newKey = values.programKey ? values.programKey->trimmed() : oldKey;
    if (newKey.isEmpty())
        newKey = randomProgramKey();
    const QString newKeyText = TProperties::KeyText(newKey);
    // An empty key text means the key cannot be used, so nothing is written.
    if (newKeyText.isEmpty())
        return fail(QStringLiteral("Program anahtarı geçersiz"));
    // Empty when there is no old key; then any stored enciphered value cannot be read back.
    const QString oldKeyText = TProperties::KeyText(oldKey);

    // Every value in clear: the given one, else the one in the file under the old key. All of
    // them are worked out before anything is written, so a refusal leaves the file as it was.
    QList<IniDegeri> pending;
    for (const Entry &entry : entries) {
        const QString section = QLatin1String(entry.section);
        const QString key = QLatin1String(entry.key);
        // The checked copy is read, so the normalised or default encryption level is used.
        const std::optional<QString> &given = checked.*entry.value;
        QString clear;
        if (given) {
            // A given value, even an empty one, is written, which is how an entry is cleared.
            clear = given->trimmed();
        } else {
            const QString stored = read(section, key);
            // With the same key the file's stored text is still valid and is left untouched.
            if (stored.isEmpty() || newKey == oldKey)
                continue; // unchanged and under the same key: nothing to rewrite
            // Entries with Cipher::None come back unchanged and are copied across.
            clear = decipher(entry.cipher, stored, oldKeyText);
            if (clear.isEmpty())
                return fail(QStringLiteral("%1 eski anahtarla çözülemedi").arg(key));
        }
        const QString stored = encipher(entry.cipher, clear, newKeyText);
        // The coding functions answer empty for text they cannot code, so a non-empty value that
        // codes to empty is refused.
        if (!clear.isEmpty() && stored.isEmpty())
            return fail(QStringLiteral("%1 şifrelenemedi (desteklenmeyen karakter)").arg(key));
        pending.append({section, key, stored});
    }
    // The new key joins the same write as the values enciphered under it.
    if (newKey != oldKey)
        pending.append({buildSection, QStringLiteral("ProgramKey"), newKey});
    // The caller's extra values go out in the same single write.
    pending += extra;
    const QString iniFile = QDir(m_programDir).filePath(iniName);
    if (!IniYazHepsi(iniFile, pending))
        return fail(QStringLiteral("%1 yazılamadı").arg(iniFile));
    return true;
}

QString ConnectWriter::describe() const
{
    // With no usable key, every non-empty enciphered value shows "(çözülemedi)".
    const QString keyText = TProperties::KeyText(read(buildSection, QStringLiteral("ProgramKey")));
    QStringList lines;
    for (const Entry &entry : entries) {
        const QString key = QLatin1String(entry.key);
        const QString stored = read(QLatin1String(entry.section), key);
        QString clear = decipher(entry.cipher, stored, keyText);
        // Masking goes by key name only, so both [Connect] and [Update] passwords are hidden; an
        // undecipherable one shows "(çözülemedi)" instead.
        if (!stored.isEmpty() && clear.isEmpty())
            clear = QStringLiteral("(çözülemedi)");
        else if (key == QLatin1String("Password") && !clear.isEmpty())
            clear = QStringLiteral("********");
        // For example "[Connect] Host=server", one line for each table row.
        lines << QStringLiteral("[%1] %2=%3").arg(QLatin1String(entry.section), key, clear);
    }
    return lines.join(QLatin1Char('\n'));
}
