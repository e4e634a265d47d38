// Product text search of the search page on demo catalogues of 200,000 and 1,000,000 products:
// the list procedure through the data layer (the client's statement text), with the trigram
// index and with the same search as a LIKE '%word%' scan over the folded search column.
//   bench_search [--products N] [--fresh]
// The catalogues are generated once into build/<preset>/bench-data/search-<N> (a temporary
// folder there first) and reused; --fresh generates them again. Prints per catalogue:
//   search_<size>_text, _rows, _ap_liste_ms, _ap_listenew_ms, _like_scan_ms (medians),
//   _index_vs_like_ratio, and for a long list (every product for RENAULT CLIO) _vehicle_rows and
//   _vehicle_ap_liste_ms.

#include "server/demo/generator/demogenerator.h"
#include "server/src/procedurecall.h"
#include "server/src/productlist.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Statement template in which %1 is the procedure name. All three procedures get the same 14 named
// parameters, which listParams supplies.
const char listCall[] = "EXEC %1 :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                        ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";
// Name under which main registers the Scan variant of the product list.
const char scanProcedure[] = "ap_ListeTarama";
// Marker file written last into a generated catalogue. A folder without it is never reused.
const char readyFile[] = "hazir";

// Searches of the demo catalogue, one of which returns about 100 rows at each size.
const char *const candidateTexts[] = {"AMORTİSÖR FOCUS",   "RADYATÖR GOLF", "AMORTİSÖR FOCUS ARKA",
                                      "AMORTİSÖR CLIO ÖN", "BALATA MEGANE", "FİLTRE CLIO"};

// Short label for output keys. Examples: 200000 gives "200k", 1000000 gives "1m", and 1500 gives
// "1500".
QString sizeLabel(int products)
{
    if (products % 1000000 == 0)
        return QStringLiteral("%1m").arg(products / 1000000);
    if (products % 1000 == 0)
        return QStringLiteral("%1k").arg(products / 1000);
    return QString::number(products);
}

// The demo catalogue of `products` products, generated when not cached yet.
QString catalogue(int products, bool fresh)
{
    // bench-data lies one level above the executable's folder and is created on first use.
    const QDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data"));
    QDir().mkpath(root.path());
    const QString folder = root.filePath(QStringLiteral("search-%1").arg(products));
    if (!fresh && QFile::exists(QDir(folder).filePath(QString::fromLatin1(readyFile))))
        return folder;

    QElapsedTimer timer;
    timer.start();
    // The catalogue is generated in a temporary folder inside the same root and then renamed into
    // place. A failure before the rename leaves nothing at the final path, and the temporary
    // folder removes itself.
    QTemporaryDir temporary(root.filePath(QStringLiteral("search-%1-XXXXXX").arg(products)));
    server::demo::DemoOptions options;
    options.folder = temporary.path();
    options.products = products;
    server::demo::generateDemo(options);
    QFile ready(QDir(temporary.path()).filePath(QString::fromLatin1(readyFile)));
    // A failed open or write throws DbError, which main reports before exiting with 1.
    if (!ready.open(QIODevice::WriteOnly) || ready.write(QByteArray::number(products)) < 0)
        throw db::DbError(QStringLiteral("Hazır işareti yazılamadı: %1").arg(ready.fileName()));
    ready.close();
    // A stale or --fresh folder at the final path is removed so the rename can succeed.
    if (QFileInfo::exists(folder))
        QDir(folder).removeRecursively();
    if (!QDir().rename(temporary.path(), folder))
        throw db::DbError(QStringLiteral("Klasör taşınamadı: %1").arg(folder));
    // After the rename the folder belongs at its final path, so it must not be deleted when
    // `temporary` goes out of scope.
    temporary.setAutoRemove(false);
    std::printf("catalogue_%s_generated_seconds: %.1f\n", qPrintable(sizeLabel(products)),
                double(timer.elapsed()) / 1000.0);
    return folder;
}

// Only the text and the vehicle make and model vary. The dealer is fixed, the other filters are
// empty, and the three flags are false.
db::Params listParams(const QString &text, const QString &make = QString(),
                      const QString &model = QString())
{
    return {{QStringLiteral("METIN"), text},
            {QStringLiteral("MARKA"), QString()},
            {QStringLiteral("CARIKOD"), QStringLiteral("120.34.001")},
            {QStringLiteral("ANAGRUP"), QString()},
            {QStringLiteral("ALTGRUP1"), QString()},
            {QStringLiteral("ALTGRUP2"), QString()},
            {QStringLiteral("ARACMARKA"), make},
            {QStringLiteral("ARACMODEL"), model},
            {QStringLiteral("MUADIL"), QString()},
            {QStringLiteral("TAMAMLAYICI"), QString()},
            {QStringLiteral("STOKDURUM"), QString()},
            {QStringLiteral("KMP"), false},
            {QStringLiteral("YENI"), false},
            {QStringLiteral("ISPLASIYER"), false}};
}

// Median milliseconds of `runs` calls after one warm-up call; the rows of the last call.
double medianMs(db::Connection &connection, const QString &procedure, const db::Params &params,
                int runs, db::ResultSet *rows)
{
    // One untimed warm-up call. *rows is overwritten on every call, so it ends holding the last
    // run's result. The median is the middle of the sorted times: the 6th of 11, the 3rd of 5, the
    // 2nd of 3.
    const QString statement = QString::fromLatin1(listCall).arg(procedure);
    *rows = connection.query(statement, params);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        *rows = connection.query(statement, params);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void measure(int products, bool fresh)
{
    const QString folder = catalogue(products, fresh);
    db::ConnectionSettings settings;
    // The embedded engine opens the generated order and ERP database files directly from the
    // catalogue folder.
    settings.engine = db::Engine::Embedded;
    settings.orderDatabaseFile = QDir(folder).filePath(server::orderDatabaseFileName());
    settings.erpDatabaseFile = QDir(folder).filePath(server::erpDatabaseFileName());
    db::Connection connection(settings);
    connection.open();
    connection.setDefaultTimeout(60);

    // The text whose list is nearest to 100 rows.
    QString text;
    // Picks the candidate whose ap_Liste row count is closest to 100; on a tie the earlier
    // candidate stays. Example: 80 rows beats 130 because 20 < 30.
    int best = -1;
    for (const char *candidate : candidateTexts) {
        const int rows = connection
                             .query(QString::fromLatin1(listCall).arg(QStringLiteral("ap_Liste")),
                                    listParams(QString::fromUtf8(candidate)))
                             .rowCount();
        if (best < 0 || std::abs(rows - 100) < std::abs(best - 100)) {
            best = rows;
            text = QString::fromUtf8(candidate);
        }
    }

    db::ResultSet indexed;
    db::ResultSet catalogueView;
    db::ResultSet scanned;
    const db::Params params = listParams(text);
    // ap_Liste and ap_ListeNew get 11 runs each, the slower scan 5, and the long vehicle list 3.
    const double indexMs = medianMs(connection, QStringLiteral("ap_Liste"), params, 11, &indexed);
    const double catalogueMs =
        medianMs(connection, QStringLiteral("ap_ListeNew"), params, 11, &catalogueView);
    const double scanMs =
        medianMs(connection, QString::fromLatin1(scanProcedure), params, 5, &scanned);
    // A long list: every product for one vehicle.
    db::ResultSet vehicle;
    const double vehicleMs = medianMs(
        connection, QStringLiteral("ap_Liste"),
        listParams(QString(), QStringLiteral("RENAULT"), QStringLiteral("CLIO")), 3, &vehicle);
    // A mismatch between the scan and the index only prints a warning; the timings are still
    // printed.
    if (scanned.rows() != indexed.rows())
        std::fprintf(stderr, "search_%s: the scan and the index found different rows\n",
                     qPrintable(sizeLabel(products)));

    const QByteArray label = sizeLabel(products).toUtf8();
    std::printf("search_%s_text: %s\n", label.constData(), qPrintable(text));
    std::printf("search_%s_rows: %d\n", label.constData(), indexed.rowCount());
    std::printf("search_%s_ap_liste_ms: %.2f\n", label.constData(), indexMs);
    std::printf("search_%s_ap_listenew_ms: %.2f\n", label.constData(), catalogueMs);
    std::printf("search_%s_like_scan_ms: %.2f\n", label.constData(), scanMs);
    // Example: a 50 ms scan against a 2 ms index search prints 25.0.
    std::printf("search_%s_index_vs_like_ratio: %.1f\n", label.constData(), scanMs / indexMs);
    std::printf("search_%s_vehicle_rows: %d\n", label.constData(), vehicle.rowCount());
    std::printf("search_%s_vehicle_ap_liste_ms: %.1f\n", label.constData(), vehicleMs);
    // Flushed so each catalogue's results appear before the next, possibly long, generation
    // starts.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A valid --products value replaces both default sizes with a single size.
    std::vector<int> sizes = {200000, 1000000};
    const int at = int(args.indexOf(QStringLiteral("--products")));
    if (at >= 0 && at + 1 < args.size())
        sizes = {args.at(at + 1).toInt()};
    const bool fresh = args.contains(QStringLiteral("--fresh"));

    server::StandIn &standIn = server::install();
    // Registers ap_ListeTarama with the same parameters as the product list, running the same list
    // code with text matching set to Scan.
    standIn.procedures().addCpp(
        QString::fromLatin1(scanProcedure), server::productListParameters(),
        [](server::ProcedureCall &call) {
            server::ProductListOptions options;
            options.textMatch = server::TextMatch::Scan;
            return server::runProductList(call, options);
        },
        false);

    try {
        for (int products : sizes) {
            // A size below 1, including a non-numeric value that toInt reads as 0, exits with 2.
            if (products < 1) {
                std::fprintf(stderr, "bench_search: --products N, N at least 1\n");
                return 2;
            }
            measure(products, fresh);
        }
    } catch (const db::DbError &error) {
        std::fprintf(stderr, "bench_search: %s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
