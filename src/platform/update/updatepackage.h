#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace update {

// The manifest, the first entry of every package: what the package is.
//   Versiyon=1.0.0.2
//   Yapi=Kestrava        the distributor's build the package was made for
struct PackageManifest
{
    static constexpr const char *entryName = "orvendo-paket.inf";

    QString version;
    QString build;

    static PackageManifest parse(const QByteArray &text);
    QByteArray toText() const;
};

// One file of a package being written.
struct PackageEntry
{
    PackageEntry(const QString &name, const QByteArray &data, bool executable = false)
        : name(name), data(data), executable(executable)
    {
    }
    // A symbolic link: written for the tests of the unpacking, which never accepts one.
    static PackageEntry link(const QString &name, const QString &target)
    {
        PackageEntry entry(name, {});
        entry.linkTarget = target;
        return entry;
    }

    QString name; // relative path with '/' separators
    QByteArray data;
    bool executable = false;
    QString linkTarget;
};

// Writes a gzip-compressed tar archive holding the entries in the order given. Names are taken
// as they stand: what goes in is the publisher's business; what comes out is checked below.
bool writePackage(const QString &fileName, const QList<PackageEntry> &entries,
                  QString *error = nullptr);

// Unpacks a package whose signature has already been verified into targetDir (which should
// be empty). The first entry must be the manifest; accept decides on it before anything is
// written. Every other entry must be a regular file or a folder with a relative path without
// ".." (links, devices, absolute paths and duplicates are refused), and the whole must stay
// under the size limit. False with the reason on the first refusal; what was written stays for
// the caller to remove. files receives the relative paths of the files written.
bool unpackPackage(const QString &packageFile, const QString &targetDir,
                   const std::function<bool(const PackageManifest &, QString *)> &accept,
                   QStringList *files, QString *error = nullptr);

// The normalised relative path of an archive entry, or empty when it must be refused.
QString safeEntryPath(const QString &name);

} // namespace update
