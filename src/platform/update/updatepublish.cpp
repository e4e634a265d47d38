/*
 * Turns an installed program folder into a published update. publishUpdate calls
 * collectProgramFiles, then writeSignedPackage into outDir/build, and writes the control file
 * last. writeSignedPackage writes the package under a temporary name, reads it back and signs
 * those bytes, records its size and SHA-256 in the control, renames it into place and then saves
 * the signature. Each step stops at its first failure with a reason in error; files already
 * written are left in place.
 */
#include "updatepublish.h"

#include "updatesignature.h"
#include "updateversion.h"
#include "webupdate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace update {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// True for paths under a top-level "veri" or "Media" folder, for names equal to Ayarlar.ini or
// UPDATE.LOG in any case, for names ending in ".log" or ".log.1" (case-sensitive) and for the
// package marker: "veri/a.db" and "x/update.log" are skipped.
bool isLocalState(const QString &relative)
{
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    const QString name = relative.section(QLatin1Char('/'), -1);
    return first == QLatin1String("veri") || first == QLatin1String("Media")
           || name.compare(QLatin1String("Ayarlar.ini"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String(UpdateLog::fileName), Qt::CaseInsensitive) == 0
           || name.endsWith(QLatin1String(".log")) || name.endsWith(QLatin1String(".log.1"))
           || name == QLatin1String(WebUpdate::packageMarker);
}

bool saveFile(const QString &fileName, const QByteArray &data, QString *error)
{
    // QSaveFile replaces the target only on commit, so a failed save leaves the previous file
    // whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail(error, QStringLiteral("yazılamadı: %1").arg(fileName));
    return true;
}

} // namespace

bool collectProgramFiles(const QString &from, QList<PackageEntry> *entries, QString *error)
{
    const QDir root(from);
    if (!root.exists())
        return fail(error, QStringLiteral("klasör yok: %1").arg(from));
    // Without QDir::Hidden, hidden files and folders are not listed; System is included so special
    // files are listed and then refused below.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = root.relativeFilePath(info.filePath());
        // Links are checked first, so a link to a file or to a folder is refused rather than read
        // or walked.
        if (info.isSymLink())
            return fail(error, QStringLiteral("bağlantılar pakete konmaz: %1").arg(relative));
        // Folders are not entries themselves; their files arrive through the iterator.
        if (info.isDir() || isLocalState(relative))
            continue;
        // Anything that is neither a folder nor a regular file, such as a device or a socket, is
        // refused.
        if (!info.isFile())
            return fail(error, QStringLiteral("düz dosya değil: %1").arg(relative));
        names << relative;
    }
    // Sorted, so the same folder contents give the same entry order.
    names.sort();
    for (const QString &relative : std::as_const(names)) {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("okunamadı: %1").arg(relative));
        // The whole file is held in memory; the executable flag comes from the file's own
        // permissions.
        entries->append({relative, file.readAll(), QFileInfo(file).isExecutable()});
    }
    const bool hasUpdater = std::any_of(entries->cbegin(), entries->cend(), [](const auto &e) {
        // The name is compared with the whole relative path, so the updater counts only at the top
        // of the folder.
        return e.name == QLatin1String(WebUpdate::updaterName)
               || e.name == QLatin1String(WebUpdate::updaterName) + QStringLiteral(".exe");
    });
    if (!hasUpdater)
        return fail(error, QStringLiteral("%1 klasörde yok").arg(WebUpdate::updaterName));
    return true;
}

bool writeSignedPackage(const QString &folder, const PublishOptions &options,
                        const QList<PackageEntry> &entries, UpdateControl *control,
                        QString *error)
{
    // The build must be a plain file name because it becomes the name of the server folder.
    if (!parseVersion(options.version))
        return fail(error, QStringLiteral("sürüm dört sayı olmalı: %1").arg(options.version));
    if (!isPlainFileName(options.build))
        return fail(error, QStringLiteral("geçersiz yapı adı: %1").arg(options.build));
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("klasör açılamadı: %1").arg(folder));

    PackageManifest manifest;
    manifest.version = options.version;
    manifest.build = options.build;
    // The manifest goes first, as unpackPackage requires.
    QList<PackageEntry> all{{QLatin1String(PackageManifest::entryName), manifest.toText(), false}};
    all += entries;

    control->version = options.version;
    control->date = options.when.date();
    control->time = options.when.time();
    control->package = QStringLiteral("orvendo-%1.tar.gz").arg(options.version);
    control->signature = control->package + QStringLiteral(".sig");
    control->notes = options.notes;
    const QString packageFile = QDir(folder).filePath(control->package);
    // The package is written under a ".yaziliyor" name, so the published name only ever holds a
    // complete file.
    const QString temporary = packageFile + QStringLiteral(".yaziliyor");
    if (!writePackage(temporary, all, error))
        return false;
    QFile written(temporary);
    if (!written.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("okunamadı: %1").arg(temporary));
    const QByteArray bytes = written.readAll();
    written.close();
    // The bytes signed are the ones read back from disk, exactly the file that will be served; an
    // empty signature counts as failure.
    const QByteArray signature = signEd25519(bytes, options.privateKeyPem, error);
    if (signature.isEmpty())
        return false;
    control->size = bytes.size();
    control->sha256 = sha256OfFile(temporary);
    // The old package is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(packageFile);
    if (!QFile::rename(temporary, packageFile))
        return fail(error, QStringLiteral("yazılamadı: %1").arg(packageFile));
    // The signature is saved with a trailing newline.
    return saveFile(QDir(folder).filePath(control->signature), signature + '\n', error);
}

bool publishUpdate(const PublishOptions &options, QString *controlFile, QString *error)
{
    QList<PackageEntry> entries;
    if (!collectProgramFiles(options.from, &entries, error))
        return false;
    // Each build gets its own folder below the update folder.
    const QString folder = QDir(options.outDir).filePath(options.build);
    UpdateControl control;
    if (!writeSignedPackage(folder, options, entries, &control, error))
        return false;
    const QString file = QDir(folder).filePath(QLatin1String(WebUpdate::controlFileName));
    // The control file is written only after the package and signature exist.
    if (!saveFile(file, control.toText(), error))
        return false;
    if (controlFile)
        *controlFile = file;
    return true;
}

} // namespace update
