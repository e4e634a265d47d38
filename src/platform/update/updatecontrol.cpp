/*
 * Reads and writes the update control file: parse requires the "[Guncelleme]" header on the first
 * line, takes key=value lines, and then takes every line after "[NelerYeni]" as the notes text
 * verbatim. At the first bad line parse returns nullopt and a Turkish reason through the local
 * fail helper, so a half-read control is never handed out. When a package is named, its name and
 * its signature's name must pass isPlainFileName and the size and SHA-256 must be present. toText
 * writes the same keys back in a fixed order.
 */
#include "updatecontrol.h"

#include "updateversion.h"

#include <QRegularExpression>
#include <QStringList>

namespace update {

namespace {
const QString mainSection = QStringLiteral("[Guncelleme]");
const QString notesSection = QStringLiteral("[NelerYeni]");
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString timeFormat = QStringLiteral("hh:mm");

// The reason is written only when the caller passed somewhere to put it.
std::optional<UpdateControl> fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}
} // namespace

bool isPlainFileName(const QString &name)
{
    // The first character cannot be '.', and up to 99 more may follow, giving at most 100; no '/'
    // or '\' is allowed, so ".sig", ".." and "a/b" are refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,99}$"));
    return plain.match(name).hasMatch();
}

std::optional<UpdateControl> UpdateControl::parse(const QByteArray &text, QString *error)
{
    const QString content = QString::fromUtf8(text);
    // An empty input still splits into one empty line, which then fails the header check.
    QStringList lines = content.split(QLatin1Char('\n'));
    // A trailing '\r' is cut from each line, so files with CRLF endings read the same as LF files.
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first().trimmed() != mainSection)
        return fail(error, QStringLiteral("[Guncelleme] bölümü yok"));

    UpdateControl control;
    QStringList notes;
    bool inNotes = false;
    bool versionSeen = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Once inside the notes, every line counts as text, including blank lines and lines that
        // look like keys.
        if (inNotes) {
            notes << line;
            continue;
        }
        if (line.trimmed() == notesSection) {
            inNotes = true;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // indexOf gives -1 when there is no '=' and 0 for a line starting with '=', and both
        // refuse the whole file.
        if (eq <= 0)
            return fail(error, QStringLiteral("okunamayan satır: %1").arg(line.left(60)));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A key that appears twice keeps its last value.
        if (key == QLatin1String("Versiyon")) {
            if (!parseVersion(value))
                return fail(error, QStringLiteral("geçersiz sürüm: %1").arg(value.left(30)));
            control.version = value;
            versionSeen = true;
        } else if (key == QLatin1String("Tarih")) {
            control.date = QDate::fromString(value, dateFormat);
            if (!control.date.isValid())
                return fail(error, QStringLiteral("geçersiz tarih: %1").arg(value.left(30)));
        } else if (key == QLatin1String("Saat")) {
            control.time = QTime::fromString(value, timeFormat);
            if (!control.time.isValid())
                return fail(error, QStringLiteral("geçersiz saat: %1").arg(value.left(30)));
        } else if (key == QLatin1String("Paket")) {
            control.package = value;
        } else if (key == QLatin1String("Boyut")) {
            bool ok = false;
            control.size = value.toLongLong(&ok);
            // toLongLong fails on anything that is not an integer, and the size must lie between 1
            // byte and maxPackageSize (2 GiB).
            if (!ok || control.size <= 0 || control.size > maxPackageSize)
                return fail(error, QStringLiteral("geçersiz boyut: %1").arg(value.left(30)));
        } else if (key == QLatin1String("SHA256")) {
            // Lower-cased here, so upper-case hex in the file still passes the lower-case hex
            // check below.
            control.sha256 = value.toLower().toLatin1();
        } else if (key == QLatin1String("Imza")) {
            control.signature = value;
        }
        // Unknown keys are left to newer versions of the format.
    }
    // Only Versiyon is mandatory; a missing Tarih or Saat leaves a null date or time.
    if (!versionSeen)
        return fail(error, QStringLiteral("Versiyon yok"));
    // A control with an empty Paket carries only the version and the notes, so none of the package
    // checks apply.
    if (control.hasPackage()) {
        if (control.signature.isEmpty())
            control.signature = control.package + QStringLiteral(".sig");
        if (!isPlainFileName(control.package) || !isPlainFileName(control.signature))
            return fail(error, QStringLiteral("geçersiz paket adı"));
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        // A missing Boyut leaves size at 0, which fails here, and the hash must be exactly 64
        // lower-case hex digits.
        if (control.size <= 0 || !hex.match(QString::fromLatin1(control.sha256)).hasMatch())
            return fail(error, QStringLiteral("paketin boyutu ya da SHA256 değeri eksik"));
    }
    // Trailing empty lines are dropped, including the one a final newline leaves behind: notes
    // "a\n\n" split into "a", "", "" and become "a".
    while (!notes.isEmpty() && notes.last().isEmpty())
        notes.removeLast();
    control.notes = notes.join(QLatin1Char('\n'));
    return control;
}

QByteArray UpdateControl::toText() const
{
    QStringList lines;
    // Paket is always written, even when it is empty, so parse sees a control without a package.
    lines << mainSection << QStringLiteral("Versiyon=") + version
          << QStringLiteral("Tarih=") + date.toString(dateFormat)
          << QStringLiteral("Saat=") + time.toString(timeFormat)
          << QStringLiteral("Paket=") + package;
    // Size, hash and signature are written only with a package, matching the checks parse makes.
    if (hasPackage()) {
        lines << QStringLiteral("Boyut=") + QString::number(size)
              << QStringLiteral("SHA256=") + QString::fromLatin1(sha256)
              << QStringLiteral("Imza=") + signature;
    }
    // The notes string goes in as one element, with its own newlines, and the whole text ends with
    // a newline.
    lines << notesSection << notes;
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace update
