#pragma once

#include "updatecontrol.h"
#include "updatepackage.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace update {

// What orvendo-publish needs to put a build on the update server.
struct PublishOptions
{
    QString from;             // folder with the program files as they are installed
    QByteArray privateKeyPem; // Ed25519 private key of the distributor
    QString outDir;           // the server's update folder; the build's folder goes below it
    QString version;          // four numbers
    QString build;            // the distributor's build identifier
    QString notes;            // "Neler Yeni"
    QDateTime when = QDateTime::currentDateTime();
};

// The program files of a folder, as package entries: every regular file below it except the
// installation's own state (Ayarlar.ini, logs, UPDATE.LOG, veri/, Media/, hidden files and
// folders). A link is refused. The updater must be among them.
bool collectProgramFiles(const QString &from, QList<PackageEntry> *entries, QString *error);

// Writes <outDir>/<build>/: the package (manifest first), its signature and the control file
// "MOupdate.inf" pointing at them. The control file is written last, so a server that is
// read while publishing still offers the previous version whole.
bool publishUpdate(const PublishOptions &options, QString *controlFile, QString *error);

// The package, its signature and the control entry for given entries (the manifest is put
// first). The pieces publishUpdate is made of.
bool writeSignedPackage(const QString &folder, const PublishOptions &options,
                        const QList<PackageEntry> &entries, UpdateControl *control,
                        QString *error);

} // namespace update
