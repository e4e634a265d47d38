// The search page and the stock lookup on a demo catalogue of 1,000,000 products, each search
// as the user starts it and until its rows are painted, as a ratio to the reference text search
// of the same run (about 100 rows). Lists longer than the row limit (Ayarlar.ini, 20,000 here)
// show their first rows.
//   bench_search_limit [--products N] [--runs R] [--only CASE,CASE...]
// The catalogue is the one bench_search generates into build/<preset>/bench-data/search-<N>
// (made here when it is missing). Prints for every case <case>_rows, <case>_ms (median of R
// runs after one warm-up) and <case>_ratio, then the heap bytes per row that the search grid's
// rows take (search_grid_bytes_per_row, at the limit's rows). Commands may run 60 seconds here
// so that a slow case is measured rather than cut off; <case>_over_5s says whether it would
// have met the program's 5-second command timeout.

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/rehber/baserehberform.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include "benchutil.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString dealer = QStringLiteral("120.34.001");
const QString referenceText = QStringLiteral("AMORTİSÖR FOCUS ARKA");

// Same scheme as bench_search's catalogue, under `search-<N>`, with the product count written into
// the `hazir` marker. A folder with the marker is reused. Otherwise the demo is generated into a
// temporary folder, the marker written last and the folder renamed into place, and the temporary
// folder deletes itself if anything throws first.
QString catalogue(int products)
{
    const QDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data"));
    QDir().mkpath(root.path());
    const QString folder = root.filePath(QStringLiteral("search-%1").arg(products));
    if (QFile::exists(QDir(folder).filePath(QStringLiteral("hazir"))))
        return folder;
    QTemporaryDir temporary(root.filePath(QStringLiteral("search-%1-XXXXXX").arg(products)));
    server::demo::DemoOptions options;
    options.folder = temporary.path();
    options.products = products;
    server::demo::generateDemo(options);
    QFile ready(QDir(temporary.path()).filePath(QStringLiteral("hazir")));
    // A failed open or a failed write of the count both throw, so a marker is never left empty by
    // a failed write.
    if (!ready.open(QIODevice::WriteOnly) || ready.write(QByteArray::number(products)) < 0)
        throw db::DbError(QStringLiteral("Hazır işareti yazılamadı: %1").arg(ready.fileName()));
    ready.close();
    QDir(folder).removeRecursively();
    if (!QDir().rename(temporary.path(), folder))
        throw db::DbError(QStringLiteral("Klasör taşınamadı: %1").arg(folder));
    temporary.setAutoRemove(false);
    return folder;
}

// Takes one untimed warm-up call, then `runs` timed calls, and returns the sorted middle value.
// With 5 runs that is index 2; with 4 it is index 2, the upper of the two middle values. `main`
// clamps `--runs` to at least 1, so the vector is never empty here.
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

// Returns glibc's count of bytes currently allocated (`uordblks` from `mallinfo2`) after
// `malloc_trim(0)`. The difference of two readings is the heap growth between them.
size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Holds one shown main window with its data module on the catalogue, opened once in the
// constructor; every case then reuses it. Each case first resets the search criteria through
// `clear()`, so no case inherits another's filters.
class Bench
{
public:
    // Members initialise in declaration order, so `m_window` exists before `m_dataModule` takes
    // its session. Construction throws DbError if the company cannot be opened; `main` reports it
    // with exit 1.
    Bench(const QString &folder, int runs)
        : m_runs(runs)
        , m_window(folder, features())
        , m_dataModule(m_window.session())
    {
        m_window.setDataModule(&m_dataModule);
        QString error;
        if (!m_dataModule.SirketAc(dealer, 1, &error))
            throw db::DbError(error);
        // Commands may run 60 seconds, so slow cases are measured and then flagged by `_over_5s`
        // rather than aborted.
        m_dataModule.dbSirket().setDefaultTimeout(60);
        TProgramUser &user = *m_window.session().ProgramUser;
        user.CariKodu = dealer;
        user.Aramayapsin = true;
        m_window.session().SessionOpen = true;
        m_window.resize(1400, 900);
        m_window.show();
        // Runs once here, before any case reads the page's combo boxes.
        AramaListeleriniYukle(m_window);
        QApplication::processEvents();
    }

    // Runs every case, or those named in `only` (the reference always runs).
    void run(const QStringList &only)
    {
        // An empty `only` list selects every case.
        const auto wanted = [&](const QString &name) {
            return only.isEmpty() || only.contains(name);
        };
        // The reference runs first, whatever `only` says, because its median is the divisor for
        // every other case's ratio. It is reported with a reference of 0, so it prints no ratio
        // line of its own.
        const double reference = page(QStringLiteral("reference"), [&] { text(referenceText); });
        if (wanted(QStringLiteral("text_A_1")))
            page(QStringLiteral("text_A_1"), [&] { text(QStringLiteral("A 1")); }, reference);
        if (wanted(QStringLiteral("text_ON_SOL")))
            page(QStringLiteral("text_ON_SOL"), [&] { text(QStringLiteral("ÖN SOL")); },
                 reference);
        if (wanted(QStringLiteral("stock_status_S1")))
            page(QStringLiteral("stock_status_S1"), [&] { stockStatus(1); }, reference);
        if (wanted(QStringLiteral("vehicle_RENAULT_CLIO")))
            page(QStringLiteral("vehicle_RENAULT_CLIO"), [&] { vehicle(); }, reference);
        if (wanted(QStringLiteral("lookup_no_filter")))
            lookup(QStringLiteral("lookup_no_filter"), QString(), reference);
        if (wanted(QStringLiteral("lookup_BALATA_typed")))
            lookup(QStringLiteral("lookup_BALATA_typed"), QStringLiteral("BALATA"), reference);
        // The heap measurement runs after the timed cases, so its search does not shift their
        // timings.
        if (wanted(QStringLiteral("search_grid")))
            memory();
        m_dataModule.dbSirket().execute(QStringLiteral("DELETE FROM TB_ARAMA"));
    }

private:
    // Static because it is called in `m_window`'s initialiser, before the object's other members
    // exist.
    static SessionFeatures features()
    {
        SessionFeatures f;
        f.AramaGecmisiSifirla = AramaGecmisiSifirla;
        f.AramaListeleri = AramaListeleriniYukle;
        f.AramaTemizle = AramaTemizle;
        f.AramaKriteriVar = AramaKriteriVar;
        return f;
    }

    TAramaSayfasi &searchPage() { return aramaSayfasi(m_window); }

    // Every criteria setter starts here. `setCurrentIndex(-1)` leaves the status combo with no
    // item, so a stock status chosen in an earlier case is not carried over.
    void clear()
    {
        searchPage().Temizle();
        searchPage().findChild<QComboBox *>(QStringLiteral("cmbDurum"))->setCurrentIndex(-1);
    }
    void text(const QString &value)
    {
        clear();
        searchPage().findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->setText(value);
    }
    void stockStatus(int item)
    {
        clear();
        searchPage().findChild<QComboBox *>(QStringLiteral("cmbDurum"))->setCurrentIndex(item);
    }
    // `findText` returns -1 for a missing entry, and `setCurrentIndex(-1)` then leaves that combo
    // empty. Events are processed between the two selections so that what the make change queued
    // is handled before the model is looked up.
    void vehicle()
    {
        clear();
        auto *make = searchPage().findChild<QComboBox *>(QStringLiteral("cmbAracMarka"));
        make->setCurrentIndex(make->findText(QStringLiteral("RENAULT")));
        QApplication::processEvents();
        auto *model = searchPage().findChild<QComboBox *>(QStringLiteral("cmbModel"));
        model->setCurrentIndex(model->findText(QStringLiteral("CLIO")));
    }

    // The search page: the criteria set, "Bul", the rows painted.
    double page(const QString &name, const std::function<void()> &criteria, double reference = 0)
    {
        criteria();
        const double ms = medianMs(m_runs, [&] {
            searchPage().Ara();
            searchPage().grid()->viewport()->repaint();
        });
        report(name, searchPage().model()->rowCount(), ms, reference,
               searchPage().model()->resultTruncated());
        return ms;
    }

    // The stock lookup: opened, the name typed key by key and Enter, the rows painted.
    void lookup(const QString &name, const QString &typed, double reference)
    {
        int rows = 0;
        bool truncated = false;
        const double ms = medianMs(m_runs, [&] {
            TBaseRehberForm form(rbStok, m_dataModule.dbSirket(), {});
            form.show();
            QApplication::processEvents();
            auto *edit = form.findChild<QLineEdit *>(QStringLiteral("stok_adi"));
            // With an empty `typed`, only Enter is pressed; `keyClicks` otherwise sends one key
            // event per character, as typing would.
            if (!typed.isEmpty())
                QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
            auto *grid = form.findChild<DataGrid *>(QStringLiteral("grdRehber"));
            grid->viewport()->repaint();
            rows = grid->gridModel()->rowCount();
            truncated = grid->gridModel()->resultTruncated();
        });
        report(name, rows, ms, reference, truncated);
    }

    // The model is emptied before the first reading, so the growth measured is the rows one
    // `Ara()` loads. For example, 40,000,000 bytes over 20,000 rows prints 2000; with no rows it
    // prints 0.
    void memory()
    {
        text(QStringLiteral("A 1"));
        searchPage().model()->clear();
        const size_t before = heapInUse();
        searchPage().Ara();
        const size_t after = heapInUse();
        const int rows = searchPage().model()->rowCount();
        std::printf("search_grid_rows: %d\n", rows);
        std::printf("search_grid_bytes_per_row: %.0f\n",
                    rows > 0 ? double(after - before) / rows : 0.0);
    }

    void report(const QString &name, int rows, double ms, double reference, bool truncated)
    {
        const QByteArray key = name.toUtf8();
        // The " (cut)" suffix marks a list stopped at the row limit.
        std::printf("%s_rows: %d%s\n", key.constData(), rows, truncated ? " (cut)" : "");
        std::printf("%s_ms: %.1f\n", key.constData(), ms);
        // Compares the median with the 5,000 ms command timeout.
        std::printf("%s_over_5s: %s\n", key.constData(), ms > 5000 ? "yes" : "no");
        if (reference > 0)
            std::printf("%s_ratio: %.1f\n", key.constData(), ms / reference);
        // Flushes after each case, so its lines are written before the next case starts.
        std::fflush(stdout);
    }

    int m_runs;
    TfrmListeMain m_window;
    TDataListeModul m_dataModule;
    RecordingPresenter m_quiet;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int products = argument(args, QStringLiteral("--products"), 1000000);
    // `qMax` keeps the run count at 1 or more, which `medianMs` relies on.
    const int runs = qMax(1, argument(args, QStringLiteral("--runs"), 5));
    const int onlyAt = int(args.indexOf(QStringLiteral("--only")));
    // Empty parts are skipped, so `--only text_A_1,,lookup_no_filter` names two cases. An unknown
    // name selects nothing beyond the reference.
    const QStringList only = onlyAt >= 0 && onlyAt + 1 < args.size()
                                 ? args.at(onlyAt + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)
                                 : QStringList();
    if (products < 1) {
        std::fprintf(stderr, "bench_search_limit: --products N, N at least 1\n");
        return 2;
    }
    server::install();
    try {
        // `catalogue` may throw DbError too; it is caught by the same handler.
        Bench bench(catalogue(products), runs);
        bench.run(only);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "bench_search_limit: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
