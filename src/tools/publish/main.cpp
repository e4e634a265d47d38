// orvendo-publish: puts a build on the update server. Packs the program files of a folder with
// a manifest into a tar archive, signs it with the distributor's Ed25519 private key and writes
// the control file "MOupdate.inf" beside it, in <out>/<build>/.

#include "orvendo_version.h"

#include "platform/update/updatepublish.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvendo-publish"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("İmzalı güncelleme paketini ve MOupdate.inf dosyasını hazırlar."));
    parser.addHelpOption();
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Program dosyalarının klasörü."), QStringLiteral("klasör"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Ed25519 özel anahtarı (PEM)."), QStringLiteral("dosya"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Sunucunun güncelleme klasörü."), QStringLiteral("klasör"));
    const QCommandLineOption build(QStringLiteral("build"), QStringLiteral("Dağıtıcının yapı adı (FCompanyBr)."), QStringLiteral("ad"));
    // The default is this build's own ORVENDO_VERSION_STRING, so parser.value(version) is never
    // empty unless an empty value is given.
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Paketin sürümü (varsayılan: bu yapınınki)."), QStringLiteral("sürüm"), QStringLiteral(ORVENDO_VERSION_STRING));
    const QCommandLineOption notes(QStringLiteral("notes"), QStringLiteral("\"Neler Yeni\" metninin dosyası (UTF-8)."), QStringLiteral("dosya"));
    parser.addOptions({from, key, out, build, version, notes});
    parser.process(app);

    // Prints the message on stderr and returns exit code 2, so each check can end main with return
    // fail(...).
    auto fail = [](const QString &text) {
        std::fprintf(stderr, "orvendo-publish: %s\n", text.toUtf8().constData());
        return 2;
    };
    // --version and --notes are optional; the other four must all be given.
    if (!parser.isSet(from) || !parser.isSet(key) || !parser.isSet(out) || !parser.isSet(build))
        return fail(QStringLiteral("--from, --key, --out ve --build gerekli"));

    update::PublishOptions options;
    options.from = parser.value(from);
    options.outDir = parser.value(out);
    options.build = parser.value(build);
    options.version = parser.value(version);
    // The key file is read as raw bytes and handed on in options.privateKeyPem; nothing here
    // parses or checks it.
    QFile keyFile(parser.value(key));
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("anahtar okunamadı: %1").arg(keyFile.fileName()));
    options.privateKeyPem = keyFile.readAll();
    if (parser.isSet(notes)) {
        QFile notesFile(parser.value(notes));
        if (!notesFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("okunamadı: %1").arg(notesFile.fileName()));
        // Notes are decoded as UTF-8 and trimmed of leading and trailing whitespace; without
        // --notes, options.notes keeps its default.
        options.notes = QString::fromUtf8(notesFile.readAll()).trimmed();
    }
    QString controlFile;
    QString error;
    if (!update::publishUpdate(options, &controlFile, &error))
        return fail(error);
    // On success the controlFile string that publishUpdate filled in goes to stdout, with errors
    // kept on stderr.
    std::printf("%s\n", controlFile.toUtf8().constData());
    return 0;
}
