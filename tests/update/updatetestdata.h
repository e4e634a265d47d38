#pragma once

// What the update tests share: the test keys, the test CA, packages made like orvendo-publish
// makes them (and spoiled in the ways an attacker would), and a snapshot of a program folder.

#include "httpsserver.h"

#include "platform/update/updatepublish.h"
#include "platform/update/updatesignature.h"
#include "platform/update/webupdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace testdata {

inline QString dir()
{
    return QStringLiteral(ORVENDO_UPDATE_TEST_DIR);
}

inline QByteArray readFile(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline QByteArray testKey() { return readFile(dir() + QStringLiteral("/keys/test-ed25519.pem")); }
inline QByteArray testPublicKey()
{
    return readFile(dir() + QStringLiteral("/keys/test-ed25519.pub.pem"));
}
inline QByteArray otherKey() { return readFile(dir() + QStringLiteral("/keys/other-ed25519.pem")); }
inline QString caFile() { return dir() + QStringLiteral("/tls/ca.pem"); }

inline const QString build = QStringLiteral("Kestrava");
inline const QString running = QStringLiteral("1.0.0.1"); // the tests' compiled version
inline const QString newer = QStringLiteral("1.0.0.2");

inline QByteArray updaterScript(const QString &version)
{
    return QStringLiteral("#!/bin/sh\n# orvendo-updater %1\nexit 0\n").arg(version).toUtf8();
}

// The program files of a version: the updater and a program file.
inline QList<update::PackageEntry> programFiles(const QString &version)
{
    return {{QStringLiteral("orvendo-updater"), updaterScript(version), true},
            {QStringLiteral("orvendo"), "program " + version.toUtf8(), true},
            {QStringLiteral("lib/veri.txt"), "kitaplık " + version.toUtf8(), false}};
}

// What lies on the server for one offer.
struct Offer
{
    update::UpdateControl control;
    QByteArray package;
    QByteArray signature;
};

inline Offer makeOffer(const QString &version, const QList<update::PackageEntry> &entries,
                       const QByteArray &privateKey = testKey(),
                       const QString &forBuild = build)
{
    QTemporaryDir folder;
    update::PublishOptions options;
    options.version = version;
    options.build = forBuild;
    options.privateKeyPem = privateKey;
    options.notes = QStringLiteral("Arama daha hızlı.\nSepette karton uyarısı.");
    Offer offer;
    QString error;
    if (!update::writeSignedPackage(folder.path(), options, entries, &offer.control, &error))
        qFatal("package: %s", qPrintable(error));
    offer.package = readFile(folder.filePath(offer.control.package));
    offer.signature = readFile(folder.filePath(offer.control.signature));
    return offer;
}

// The package as published, then changed in one byte; with matching is set the control file
// is changed to its size and hash too, so that only the signature can tell.
inline Offer tampered(Offer offer, bool matching)
{
    offer.package[offer.package.size() / 2] = char(offer.package.at(offer.package.size() / 2) ^ 0x01);
    if (matching) {
        offer.control.size = offer.package.size();
        offer.control.sha256 =
            QCryptographicHash::hash(offer.package, QCryptographicHash::Sha256).toHex();
    }
    return offer;
}

inline void serve(HttpsServer &server, const Offer &offer)
{
    const QString folder = QLatin1Char('/') + build + QLatin1Char('/');
    server.setFile(folder + QLatin1String(update::WebUpdate::controlFileName),
                   offer.control.toText());
    if (offer.control.hasPackage()) {
        server.setFile(folder + offer.control.package, offer.package);
        server.setFile(folder + offer.control.signature, offer.signature);
    }
}

// Only a control file, offering a version without files.
inline void serveControl(HttpsServer &server, const QString &version)
{
    update::UpdateControl control;
    control.version = version;
    control.date = QDate(2025, 3, 5);
    control.time = QTime(14, 30);
    server.setFile(QLatin1Char('/') + build + QStringLiteral("/MOupdate.inf"), control.toText());
}

// Every file and folder below dir with its content, but the installation's own state that
// may change during a session (settings, logs, databases).
inline QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(dir).relativeFilePath(info.filePath());
        if (relative == QLatin1String("Ayarlar.ini") || relative == QLatin1String("UPDATE.LOG")
            || relative.startsWith(QLatin1String("veri")))
            continue;
        files.insert(relative, info.isDir() ? QByteArray("<klasör>") : readFile(info.filePath()));
    }
    return files;
}

} // namespace testdata
