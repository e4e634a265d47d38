/*
 * Builds and unpacks update packages, which are gzip-compressed tar archives written and read
 * through libarchive. writePackage stores the entries in the given order. unpackPackage reads the
 * headers in sequence and requires the first entry to be the manifest, which it hands, parsed, to
 * the accept callback before any file is written. After that each entry's name is normalised by
 * safeEntryPath and only regular files and folders are written below the target. The bytes of all
 * written files are summed against maxUnpackedSize, and the manifest read has its own smaller cap.
 * The deleter structs tie libarchive handles to unique_ptr, so every early return frees them.
 */
#include "updatepackage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace update {

namespace {

// The cap on the sum of all unpacked file sizes is 4 GiB; the manifest alone may be at most 64
// KiB.
constexpr qint64 maxUnpackedSize = qint64(4) * 1024 * 1024 * 1024;
constexpr qint64 maxManifestSize = 64 * 1024;

struct ReadArchiveFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteArchiveFree
{
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString entryName(archive_entry *entry)
{
    // The UTF-8 pathname is preferred, then the raw one in the local encoding; with neither the
    // name is empty, which safeEntryPath refuses.
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return QString();
}

QString archiveError(archive *a)
{
    const char *text = archive_error_string(a);
    // A generic reason is used when libarchive gives no message.
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("arşiv okunamadı");
}

// Reads the current entry's data into memory, at most limit bytes.
bool readAll(archive *a, qint64 limit, QByteArray *data, QString *error)
{
    char buffer[16384];
    for (;;) {
        const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n < 0)
            return fail(error, archiveError(a));
        if (n == 0)
            return true;
        // The limit is checked before appending, so data never exceeds it: with limit 65536 and a
        // 70000-byte entry, four 16384-byte chunks fill 65536 bytes and the fifth chunk of 4464
        // fails.
        if (data->size() + n > limit)
            return fail(error, QStringLiteral("paket içindeki dosya çok büyük"));
        data->append(buffer, qsizetype(n));
    }
}

bool writeFile(archive *a, const QString &path, bool executable, qint64 *total, QString *error)
{
    QFile file(path);
    // Missing parent folders are created, and NewOnly refuses a file that already exists, so an
    // entry never overwrites something already in the target.
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(error, QStringLiteral("yazılamadı: %1").arg(path));
    char buffer[65536];
    for (;;) {
        const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n < 0)
            return fail(error, archiveError(a));
        if (n == 0)
            break;
        *total += n;
        if (*total > maxUnpackedSize)
            return fail(error, QStringLiteral("paketin açılmış boyutu sınırı aşıyor"));
        // A short write counts as failure.
        if (file.write(buffer, n) != n)
            return fail(error, QStringLiteral("yazılamadı: %1").arg(path));
    }
    // Permissions are rebuilt as 0644 or 0755; only the executable flag is carried over from the
    // archive.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                     | QFile::ReadOther;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The file is closed before its permissions are set, and a failure to set them fails the
    // entry.
    file.close();
    return file.setPermissions(permissions) || fail(error, QStringLiteral("izinler verilemedi"));
}

} // namespace

PackageManifest PackageManifest::parse(const QByteArray &text)
{
    PackageManifest manifest;
    // Lenient: lines without a key are skipped, unknown keys are ignored, missing keys stay empty
    // and a repeated key keeps its last value; trimmed() also drops a trailing '\r'.
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Versiyon"))
            manifest.version = value;
        else if (key == QLatin1String("Yapi"))
            manifest.build = value;
    }
    return manifest;
}

QByteArray PackageManifest::toText() const
{
    // The same two keys parse reads, each ending with a newline.
    return QStringLiteral("Versiyon=%1\nYapi=%2\n").arg(version, build).toUtf8();
}

QString safeEntryPath(const QString &name)
{
    // Absolute paths, backslashes, colons (such as drive letters) and NUL characters refuse the
    // name outright.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return QString();
    QStringList parts;
    // Empty and "." parts are dropped, so "a//./b/" becomes "a/b", while a name made only of them,
    // such as "./", ends up empty and is refused.
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // Any ".." refuses the whole name, even one like "a/../b" that would stay inside.
        if (part == QLatin1String(".."))
            return QString();
        parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

bool writePackage(const QString &fileName, const QList<PackageEntry> &entries, QString *error)
{
    std::unique_ptr<archive, WriteArchiveFree> a(archive_write_new());
    // gzip filter with the restricted pax tar format, written straight to the named file.
    if (!a || archive_write_add_filter_gzip(a.get()) != ARCHIVE_OK
        || archive_write_set_format_pax_restricted(a.get()) != ARCHIVE_OK
        || archive_write_open_filename(a.get(), QFile::encodeName(fileName).constData())
               != ARCHIVE_OK)
        return fail(error, QStringLiteral("paket yazılamadı: %1").arg(fileName));
    // Every entry gets the same modification time.
    const time_t now = time_t(QDateTime::currentSecsSinceEpoch());
    for (const PackageEntry &item : entries) {
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), item.name.toUtf8().constData());
        const bool link = !item.linkTarget.isEmpty();
        // A link has size 0 and carries no data, only its target.
        archive_entry_set_size(entry.get(), link ? 0 : la_int64_t(item.data.size()));
        archive_entry_set_filetype(entry.get(), link ? AE_IFLNK : AE_IFREG);
        if (link)
            archive_entry_set_symlink_utf8(entry.get(), item.linkTarget.toUtf8().constData());
        archive_entry_set_perm(entry.get(), item.executable ? 0755 : 0644);
        archive_entry_set_mtime(entry.get(), now, 0);
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK)
            return fail(error, archiveError(a.get()));
        // Each file's data goes in with one call; a count other than the file's size fails.
        if (!link
            && archive_write_data(a.get(), item.data.constData(), size_t(item.data.size()))
                   != la_ssize_t(item.data.size()))
            return fail(error, archiveError(a.get()));
    }
    // Closing writes the rest of the compressed stream, so its failure fails the package.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return fail(error, archiveError(a.get()));
    return true;
}

bool unpackPackage(const QString &packageFile, const QString &targetDir,
                   const std::function<bool(const PackageManifest &, QString *)> &accept,
                   QStringList *files, QString *error)
{
    std::unique_ptr<archive, ReadArchiveFree> a(archive_read_new());
    if (!a)
        return fail(error, QStringLiteral("arşiv açılamadı"));
    // Only gzip and tar are enabled, so other formats fail at open or at the first header.
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(packageFile).constData(), 65536)
        != ARCHIVE_OK)
        return fail(error, archiveError(a.get()));

    const QDir target(targetDir);
    bool manifestSeen = false;
    qint64 total = 0;
    QStringList written;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return fail(error, archiveError(a.get()));
        const QString name = entryName(entry);
        const QString path = safeEntryPath(name);
        // The refused name is quoted cut to 120 characters.
        if (path.isEmpty())
            return fail(error, QStringLiteral("güvensiz yol: %1").arg(name.left(120)));
        const mode_t type = archive_entry_filetype(entry);
        // Hard links, symbolic links and special files such as devices and fifos are refused; only
        // regular files and folders pass.
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)
            || (type != AE_IFREG && type != AE_IFDIR))
            return fail(error, QStringLiteral("bağlantı ya da özel dosya: %1").arg(path));

        if (!manifestSeen) {
            // Nothing can be written before the manifest is accepted, because any other first
            // entry ends the unpacking.
            if (path != QLatin1String(PackageManifest::entryName) || type != AE_IFREG)
                return fail(error, QStringLiteral("paketin ilk dosyası bildirim değil"));
            QByteArray text;
            // Reading the manifest consumes its data; its bytes are not counted in total.
            if (!readAll(a.get(), maxManifestSize, &text, error))
                return false;
            // A refusal by accept returns false with whatever reason accept put in error.
            if (!accept(PackageManifest::parse(text), error))
                return false;
            manifestSeen = true;
            continue;
        }
        if (type == AE_IFDIR) {
            // mkpath accepts a folder that already exists, so folders may repeat.
            if (!target.mkpath(path))
                return fail(error, QStringLiteral("klasör açılamadı: %1").arg(path));
            continue;
        }
        // A path written twice, or a second copy of the manifest, is refused.
        if (written.contains(path) || path == QLatin1String(PackageManifest::entryName))
            return fail(error, QStringLiteral("iki kez yazılan dosya: %1").arg(path));
        // Any execute bit in the archive's mode makes the written file executable for everyone.
        const bool executable = (archive_entry_perm(entry) & 0111) != 0;
        if (!writeFile(a.get(), target.filePath(path), executable, &total, error))
            return false;
        written << path;
    }
    // Reached only for an archive with no entries, since any first entry either is the manifest or
    // fails above.
    if (!manifestSeen)
        return fail(error, QStringLiteral("paket boş"));
    // The list of files is handed out only on success.
    if (files)
        *files = written;
    return true;
}

} // namespace update
