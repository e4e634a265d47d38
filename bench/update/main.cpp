// The cost of an update on the client beside the download: verifying a package (size, SHA-256
// and the Ed25519 signature over the whole file), unpacking it, and the updater's swap into a
// program folder; and what publishing it costs. A program folder of 40 MB in 40 files.
//   bench_update [--mb N]
// Prints package_mb, publish_ms, verify_ms, unpack_ms, swap_ms (medians of 5).

#include "benchutil.h"
#include "platform/update/updatepackage.h"
#include "platform/update/updatepublish.h"
#include "platform/update/updaterswap.h"
#include "platform/update/updatesignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Generates a new Ed25519 key with OpenSSL and returns its private key as PEM text, written
// through an in-memory BIO.
QByteArray freshKey()
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char *bytes = nullptr;
    const long length = BIO_get_mem_data(bio, &bytes);
    // bytes points into the BIO's own buffer, so the PEM is copied into the QByteArray before
    // BIO_free releases that memory.
    QByteArray pem(bytes, qsizetype(length));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Size of the program folder in MB, from --mb, 40 when it is not given.
    const int mb = argument(app.arguments(), QStringLiteral("--mb"), 40);

    // Program files: half compressible text, half like machine code.
    QList<update::PackageEntry> files{{QStringLiteral("orvendo-updater"), "updater", true}};
    // A fixed seed gives every run the same file contents, so runs stay comparable.
    QRandomGenerator random(7);
    // One 1 MiB file per MB. Even i repeat a letter pattern that compresses well: for i = 0, j =
    // 1, 'a' + 31 % 26 gives 'f'. Odd i get random bytes, which barely compress.
    for (int i = 0; i < mb; ++i) {
        QByteArray data(1024 * 1024, '\0');
        for (qsizetype j = 0; j < data.size(); ++j)
            data[j] = i % 2 ? char(random.bounded(256)) : char('a' + (j * 31 + i) % 26);
        files.append({QStringLiteral("lib/parca%1.so").arg(i), data, i % 2 == 1});
    }
    // One key per run; the public key derived from it checks every round's signature.
    const QByteArray key = freshKey();
    const QByteArray publicKey = update::publicKeyOf(key);

    // QTemporaryDir deletes itself and whatever is left in it when main returns.
    QTemporaryDir dir;
    update::PublishOptions options;
    options.version = QStringLiteral("1.0.0.2");
    options.build = QStringLiteral("Kestrava");
    options.privateKeyPem = key;
    // writeSignedPackage fills control. Later steps read from it the package and signature file
    // names, the size and the SHA-256.
    update::UpdateControl control;
    std::vector<double> publish, verify, unpack, swap;
    // Each round uses its own server, staged and installation folders, named by the round number,
    // and deletes them at its end.
    for (int round = 0; round < 5; ++round) {
        const QString server = dir.filePath(QStringLiteral("sunucu%1").arg(round));
        publish.push_back(olc([&] {
            QString error;
            if (!update::writeSignedPackage(server, options, files, &control, &error))
                qFatal("%s", qPrintable(error));
        }));
        const QString package = QDir(server).filePath(control.package);
        // The signature file is read outside the timed lambda, so the verify time covers only
        // reading and checking the package.
        const QByteArray signature =
            [&] { QFile f(QDir(server).filePath(control.signature)); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        verify.push_back(olc([&] {
            QFile f(package);
            f.open(QIODevice::ReadOnly);
            // Checks the size first, then the SHA-256, then the signature over the whole file; ||
            // stops at the first mismatch, and qFatal ends the run.
            if (f.size() != control.size || update::sha256OfFile(package) != control.sha256
                || !update::verifyEd25519(f.readAll(), signature, publicKey))
                qFatal("verification failed");
        }));
        const QString staged = dir.filePath(QStringLiteral("acik%1").arg(round));
        // The manifest callback accepts every manifest, so unpackPackage is timed without any
        // manifest check rejecting it.
        unpack.push_back(olc([&] {
            if (!update::unpackPackage(
                    package, staged, [](const update::PackageManifest &, QString *) { return true; },
                    nullptr))
                qFatal("unpack failed");
        }));
        // The swap into an installation that holds the old files.
        const QString target = dir.filePath(QStringLiteral("kurulum%1").arg(round));
        QDir(staged).mkpath(QStringLiteral("."));
        // Puts a short placeholder at every entry's relative path, creating parent folders such as
        // lib first, so the swap replaces existing files.
        for (const update::PackageEntry &file : std::as_const(files)) {
            QDir().mkpath(QFileInfo(QDir(target).filePath(file.name)).path());
            QFile old(QDir(target).filePath(file.name));
            old.open(QIODevice::WriteOnly);
            old.write("eski");
        }
        swap.push_back(olc([&] {
            QString error;
            if (!update::swapFiles(staged, target, nullptr, &error))
                qFatal("%s", qPrintable(error));
        }));
        // Deleting the round's folders keeps disk use to one round's worth.
        QDir(server).removeRecursively();
        QDir(target).removeRecursively();
        QDir(staged).removeRecursively();
    }
    // control.size holds the package written in the last round.
    std::printf("package_mb: %.1f\n", control.size / (1024.0 * 1024.0));
    std::printf("publish_ms: %.1f\n", median(publish));
    std::printf("verify_ms: %.1f\n", median(verify));
    std::printf("unpack_ms: %.1f\n", median(unpack));
    std::printf("swap_ms: %.1f\n", median(swap));
    return 0;
}
