// orvendo-demo [--products N] [--force] DIR
// Writes the demo order and ERP databases and an Ayarlar.ini that points at them into DIR. A
// folder that already holds databases is refused unless --force is given.

#include "generator/demogenerator.h"

#include "platform/db/dberror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvendo-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Demo veritabanlarını (sipariş ve ERP) ve onları gösteren Ayarlar.ini dosyasını yazar."));
    parser.addHelpOption();
    // The default is the text "5000", which parser.value returns when --products is not given, so
    // toInt still succeeds.
    const QCommandLineOption productsOption(QStringList{QStringLiteral("products")},
                                            QStringLiteral("Ürün sayısı (varsayılan 5000)."),
                                            QStringLiteral("N"), QStringLiteral("5000"));
    parser.addOption(productsOption);
    const QCommandLineOption forceOption(
        QStringList{QStringLiteral("force")},
        QStringLiteral("Klasördeki veritabanlarını silip yerine demoyu yazar."));
    parser.addOption(forceOption);
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("Hedef klasör."));
    // process() handles --help itself and stops the program on an unknown option before the checks
    // below.
    parser.process(app);

    const QStringList folders = parser.positionalArguments();
    bool ok = false;
    const int products = parser.value(productsOption).toInt(&ok);
    // Exit code 2 means bad usage: no folder or more than one, a count that is not a number, or a
    // count below 1. For example, "--products abc" leaves ok false, and "--products 0" fails the
    // last test.
    if (folders.size() != 1 || !ok || products < 1) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    server::demo::DemoOptions options;
    options.folder = folders.first();
    options.products = products;
    // Without --force this stays false, and a folder that already holds databases is refused
    // through the DbError path below.
    options.replaceDatabases = parser.isSet(forceOption);
    QElapsedTimer timer;
    timer.start();
    try {
        const server::demo::DemoSummary summary = server::demo::generateDemo(options);
        // Prints the three written files, each on its own line, then the counts and the elapsed
        // time. For example, 2345 ms prints as "2.3 sn".
        std::printf("%s\n%s\n%s\n%d cari, %d plasiyer, %d ürün, %d resim, %.1f sn\n",
                    qPrintable(summary.orderDatabaseFile), qPrintable(summary.erpDatabaseFile),
                    qPrintable(summary.iniFile), summary.accounts, summary.representatives,
                    summary.products, summary.pictures, double(timer.elapsed()) / 1000.0);
    } catch (const db::DbError &error) {
        std::fprintf(stderr, "orvendo-demo: %s\n", qPrintable(error.text()));
        // The --force hint is added only when --force was not given and the folder does hold
        // database files, so other failures get no misleading advice.
        if (!options.replaceDatabases && !server::demo::databaseFilesIn(options.folder).isEmpty())
            std::fprintf(stderr, "orvendo-demo: üzerine yazmak için --force veriniz.\n");
        return 1;
    }
    return 0;
}
