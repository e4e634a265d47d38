// Writes the demo databases with 1,000,000 products (or --products N) into a temporary folder
// and times it; then times product text searches on the result.
//   demo_1m_seconds, order_db_mb, erp_db_mb, search_<kind>_ms (median of 5)

#include "server/demo/generator/demogenerator.h"
#include "server/src/procedurecall.h"
#include "server/src/productsearch.h"
#include "server/src/standin.h"

#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds one SELECT from productSearchCondition on alias s with parameter @METIN, runs it five
// times and returns the median in milliseconds. The row count of the last run goes to *rows.
double searchMilliseconds(sqlite3 *handle, const QString &text, int *rows)
{
    server::Procedure procedure;
    procedure.name = QStringLiteral("bench");
    const QString sql = QStringLiteral("SELECT s.STOK_KODU FROM tb_stoksabit s WHERE %1")
                            .arg(server::productSearchCondition(text, QStringLiteral("s"),
                                                                QStringLiteral("@METIN")));
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        // A fresh call each run, with the value bound before the timer starts, so only run() is
        // timed.
        server::ProcedureCall call(handle, procedure);
        call.setValue(QStringLiteral("@METIN"), text);
        QElapsedTimer timer;
        timer.start();
        *rows = call.run(sql).rowCount();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // With five runs, the median is the third sorted value.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int products = 1000000;
    const QStringList args = app.arguments();
    // indexOf gives -1 when the flag is absent; a flag with no value after it keeps 1,000,000.
    const int at = int(args.indexOf(QStringLiteral("--products")));
    if (at >= 0 && at + 1 < args.size())
        products = args.at(at + 1).toInt();

    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = products;
    QElapsedTimer timer;
    // The timer covers only generateDemo.
    timer.start();
    server::demo::DemoSummary summary;
    try {
        summary = server::demo::generateDemo(options);
    } catch (const db::DbError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    const double seconds = double(timer.elapsed()) / 1000.0;
    // The label reads "1m" only for exactly 1,000,000; otherwise it is the number itself, for
    // example demo_5000_seconds.
    std::printf("demo_%s_seconds: %.1f\n",
                products == 1000000 ? "1m" : qPrintable(QString::number(products)), seconds);
    // Sizes are in decimal megabytes (1e6 bytes).
    std::printf("order_db_mb: %.1f\n", double(QFileInfo(summary.orderDatabaseFile).size()) / 1e6);
    std::printf("erp_db_mb: %.1f\n", double(QFileInfo(summary.erpDatabaseFile).size()) / 1e6);

    sqlite3 *handle = nullptr;
    // Opens the order database directly through SQLite, read-write and accepting URI names; every
    // search below runs on this handle.
    sqlite3_open_v2(QFile::encodeName(summary.orderDatabaseFile).constData(), &handle,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    server::StandIn standIn;
    // The handle is prepared with the ERP file before any search runs on it.
    standIn.prepareHandle(handle, summary.erpDatabaseFile);
    const std::pair<const char *, QString> searches[] = {
        {"word", QStringLiteral("balatası")},
        {"two_words", QStringLiteral("amortisör clio")},
        {"code_part", QStringLiteral("452")},
        {"short_word_scan", QStringLiteral("ön")},
    };
    // Each kind prints its median time and the row count of its last run.
    for (const auto &[name, text] : searches) {
        int rows = 0;
        const double ms = searchMilliseconds(handle, text, &rows);
        std::printf("search_%s_ms: %.1f\n", name, ms);
        std::printf("search_%s_rows: %d\n", name, rows);
    }
    sqlite3_close(handle);
    return 0;
}
