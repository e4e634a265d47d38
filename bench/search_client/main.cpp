// The search page's whole client path against the list procedure alone, on a demo catalogue of
// 200,000 products: criteria read from the panel, the procedure run through the data layer, the
// result set in the grid's model and the grid painted, plus the search log row, as "Bul" does it.
//   bench_search_client [--products N]
// The catalogue is generated once into build/<preset>/bench-data/search-client-<N> and reused.
// Prints: search_client_text, _rows, _procedure_ms, _page_ms (search and paint), _ara_ms
// (search without the paint), _paint_ms, _log_insert_ms (medians), the ratio without the paint
// and search_client_ratio (the whole path against the procedure alone).

#include "catalogue/aramakriterleri.h"
#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The account code used to open the company database and as the user's account; it is used as it
// stands.
const QString dealer = QStringLiteral("120.34.001");
const char *const candidateTexts[] = {"AMORTİSÖR FOCUS",   "RADYATÖR GOLF", "AMORTİSÖR FOCUS ARKA",
                                      "AMORTİSÖR CLIO ÖN", "BALATA MEGANE", "FİLTRE CLIO"};

// Returns the catalogue folder `search-client-<N>` beside the binary's directory (for example
// `search-client-200000`). A folder that already holds the `hazir` marker is reused as is.
// Otherwise the demo is generated into a fresh temporary folder, the marker is written last, and
// the temporary folder is renamed into place, so a folder without the marker is never taken as
// finished.
QString catalogue(int products)
{
    const QDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data"));
    QDir().mkpath(root.path());
    const QString folder = root.filePath(QStringLiteral("search-client-%1").arg(products));
    if (QFile::exists(QDir(folder).filePath(QStringLiteral("hazir"))))
        return folder;
    // On any throw before the rename, the QTemporaryDir destructor deletes the partial catalogue.
    QTemporaryDir temporary(root.filePath(QStringLiteral("search-client-XXXXXX")));
    server::demo::DemoOptions options;
    options.folder = temporary.path();
    options.products = products;
    server::demo::generateDemo(options);
    QFile ready(QDir(temporary.path()).filePath(QStringLiteral("hazir")));
    if (!ready.open(QIODevice::WriteOnly))
        throw db::DbError(QStringLiteral("Hazır işareti yazılamadı: %1").arg(ready.fileName()));
    ready.close();
    // Clears a stale folder of the same name, for example one left without its marker, because the
    // rename fails if the target exists.
    QDir(folder).removeRecursively();
    if (!QDir().rename(temporary.path(), folder))
        throw db::DbError(QStringLiteral("Klasör taşınamadı: %1").arg(folder));
    // Only after a successful rename is the generated folder kept rather than deleted with the
    // temporary object.
    temporary.setAutoRemove(false);
    return folder;
}

// Runs `work` once untimed, then `runs` timed times, and returns the middle value of the sorted
// times. With 11 runs that is index 5, the sixth of eleven. `runs` must be at least 1, or the
// vector is empty when it is indexed.
double medianMs(int runs, const std::function<void()> &work)
{
    work(); // warm-up
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int run(int products)
{
    // The catalogue is prepared before the window is built, because the window is constructed on
    // its folder.
    const QString folder = catalogue(products);
    SessionFeatures features;
    features.AramaGecmisiSifirla = AramaGecmisiSifirla;
    TfrmListeMain window(folder, features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // A failed open prints the error and exits with 1, with nothing measured.
    if (!dataModule.SirketAc(dealer, 1, &error)) {
        std::fprintf(stderr, "bench_search_client: %s\n", qPrintable(error));
        return 1;
    }
    db::Connection &db = dataModule.dbSirket();
    // The default command timeout becomes 60 seconds, so a slow candidate query finishes instead
    // of being cut off.
    db.setDefaultTimeout(60);
    TProgramUser &user = *window.session().ProgramUser;
    user.CariKodu = dealer;
    user.Aramayapsin = true;
    window.session().SessionOpen = true;
    window.resize(1400, 900);
    window.show();
    // Pending show and layout events are handled before any query or timing starts.
    QApplication::processEvents();

    // The text whose list is nearest to 100 rows.
    AramaKriterleri kriterler;
    QString text;
    int best = -1;
    // Picks the candidate whose `ap_Liste` row count is nearest 100; strict `<` keeps the earlier
    // one on a tie. For counts 40, 130, 95, `best` goes 40, then 130 (30 < 60), then 95 (5 < 30).
    for (const char *candidate : candidateTexts) {
        kriterler.hizliArama = QString::fromUtf8(candidate);
        const int rows =
            db.query(aramaKomutu(QStringLiteral("ap_Liste")), aramaParametreleri(kriterler, user))
                .rowCount();
        if (best < 0 || std::abs(rows - 100) < std::abs(best - 100)) {
            best = rows;
            text = kriterler.hizliArama;
        }
    }
    kriterler.hizliArama = text;
    // The statement and parameters are built once outside the timer, so `procedureMs` holds the
    // query alone.
    const db::Params params = aramaParametreleri(kriterler, user);
    const QString statement = aramaKomutu(QStringLiteral("ap_Liste"));

    const double procedureMs = medianMs(11, [&] { db.query(statement, params); });

    const db::Params logParams = aramaLogParametreleri(kriterler, user, 80, 0);
    const double logMs =
        medianMs(11, [&] { db.execute(QString::fromLatin1(aramaLogKomutu), logParams); });

    RecordingPresenter quiet;
    TAramaSayfasi &page = aramaSayfasi(window);
    // The text goes into the page's own edit box, so `Ara()` searches the same criteria as the
    // procedure-alone timing.
    page.findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->setText(text);
    // `repaint()` paints the grid's viewport synchronously, so its cost falls inside each timed
    // run; `update()` would only queue it.
    const double pageMs = medianMs(11, [&] {
        page.Ara();
        page.grid()->viewport()->repaint();
    });

    const double araMs = medianMs(11, [&] { page.Ara(); });
    const double paintMs = medianMs(11, [&] { page.grid()->viewport()->repaint(); });
    std::printf("search_client_ara_ms: %.2f\n", araMs);
    std::printf("search_client_paint_ms: %.2f\n", paintMs);
    std::printf("search_client_text: %s\n", qPrintable(text));
    // The row count is that of the page model after the last `Ara()`.
    std::printf("search_client_rows: %d\n", page.model()->rowCount());
    std::printf("search_client_procedure_ms: %.2f\n", procedureMs);
    std::printf("search_client_page_ms: %.2f\n", pageMs);
    std::printf("search_client_log_insert_ms: %.2f\n", logMs);
    // Both ratios divide by the procedure median; for example, 25 ms against 10 ms prints 2.50.
    std::printf("search_client_without_paint_ratio: %.2f\n", araMs / procedureMs);
    std::printf("search_client_ratio: %.2f\n", pageMs / procedureMs);
    // Empties TB_ARAMA before returning, since the catalogue folder is reused by later runs.
    db.execute(QStringLiteral("DELETE FROM TB_ARAMA"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int products = 200000;
    // A missing value after `--products` keeps the default. A non-numeric value converts to 0 and
    // is rejected below with exit code 2.
    const int at = int(args.indexOf(QStringLiteral("--products")));
    if (at >= 0 && at + 1 < args.size())
        products = args.at(at + 1).toInt();
    if (products < 1) {
        std::fprintf(stderr, "bench_search_client: --products N, N at least 1\n");
        return 2;
    }
    server::install();
    // A DbError from generating the catalogue or from `run` prints its text and exits with 1. Bad
    // arguments exit with 2, success with 0.
    try {
        return run(products);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "bench_search_client: %s\n", qPrintable(e.text()));
        return 1;
    }
}
