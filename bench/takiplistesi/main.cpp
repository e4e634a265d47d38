// The watch list's arrivals check on the window thread: the arrivals query of the working
// account (200 watched products among 100,000 watch-list rows of 500 accounts) and the arrivals
// window built on its result, on demo catalogues of 10,000 and 1,000,000 products.
//   bench_takiplistesi [--small N] [--large N]
// Prints, per catalogue, the arrivals found and the medians of 41 checks in ms (wall clock and
// the window thread's processor time, which the machine's other load does not inflate), the
// query alone and the same statement on a plain SQLite connection; then the ratios large /
// small and whether the query plan scans the catalogue (it must not).

#include "benchutil.h"
#include "core/session.h"
#include "ordering/takiplistesi.h"
#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QString dealer = QStringLiteral("120.34.001");

struct Sonuc
{
    int gelen = 0;
    double ms = 0;
    double cpuMs = 0; // the window thread's processor time: what the machine's load leaves out
    double sorguMs = 0;
    double sqliteMs = 0;
    bool katalogTaranir = false;
};

// 100,000 watch rows: 200 products for each of 500 accounts, the dealer first.
void izlemeSatirlari(const QString &file, int products)
{
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("bench_raw"));
        raw.setDatabaseName(file);
        raw.open();
        QSqlQuery query(raw);
        query.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi"));
        query.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
            "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) "
            "SELECT CASE WHEN i / 200 = 0 THEN '%1' ELSE 'BENCH.' || (i / 200) END, "
            "(SELECT STOK_KODU FROM tb_stoksabit WHERE rowid = "
            "1 + ((i / 200) * 13 + (i % 200) * 37) % %2), 1 + i % 5 FROM n")
                       .arg(dealer)
                       .arg(products));
        query.exec(QStringLiteral("ANALYZE"));
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_raw"));
}

const int kosular = 41;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

Sonuc olc(int products)
{
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = products;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    izlemeSatirlari(demo.orderDatabaseFile, products);

    db::Connection db(demo.connectionSettings());
    db.open();
    Session session;
    session.ProgramUser = std::make_unique<TProgramUser>();
    session.ProgramUser->CariKodu = dealer;
    Sonuc sonuc;
    std::vector<double> times;
    std::vector<double> cpu;
    std::vector<double> queries;
    for (int run = 0; run < kosular; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        const db::ResultSet gelenler = takipListesiGelenler(db, dealer);
        queries.push_back(timer.nsecsElapsed() / 1e6);
        TfrmTakipListesi window(db, session, gelenler);
        times.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
        sonuc.gelen = gelenler.rowCount();
    }
    sonuc.ms = median(times);
    sonuc.cpuMs = median(cpu);
    sonuc.sorguMs = median(queries);
    {
        // The same statement on a plain SQLite connection: the engine's own share.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                     QStringLiteral("bench_plain"));
        raw.setDatabaseName(demo.orderDatabaseFile);
        raw.open();
        QSqlQuery(raw).exec(QStringLiteral("PRAGMA cache_size = -65536"));
        std::vector<double> plain;
        for (int run = 0; run < kosular; ++run) {
            QElapsedTimer timer;
            timer.start();
            QSqlQuery query(raw);
            query.setForwardOnly(true);
            query.prepare(QStringLiteral(
                "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,"
                "URETICI_KODU from tb_stoktakiplistesi,vw_liste where "
                "tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu and cari_kodu=? and "
                "stok_durum IN ('1VAR','2KRT')"));
            query.addBindValue(dealer);
            query.exec();
            while (query.next()) {
            }
            plain.push_back(timer.nsecsElapsed() / 1e6);
        }
        sonuc.sqliteMs = median(plain);
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_plain"));
    const db::ResultSet plan = db.query(
        QStringLiteral("EXPLAIN QUERY PLAN select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,"
                       "stok_durum,onay,MARKA,URETICI_KODU from tb_stoktakiplistesi,vw_liste "
                       "where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "
                       "and cari_kodu='120.34.001' and stok_durum IN ('1VAR','2KRT')"));
    for (int row = 0; row < plan.rowCount(); ++row) {
        const QString detail = plan.value(row, plan.columnCount() - 1).toString();
        if (detail.startsWith(QStringLiteral("SCAN")) && detail.contains(QStringLiteral("s"))
            && !detail.contains(QStringLiteral("USING")))
            sonuc.katalogTaranir = sonuc.katalogTaranir || detail.contains(QStringLiteral(" s"));
    }
    return sonuc;
}

int argument(const QStringList &args, const char *name, int fallback)
{
    const int at = args.indexOf(QLatin1String(name));
    return at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    server::install();
    const int small = argument(app.arguments(), "--small", 10000);
    const int large = argument(app.arguments(), "--large", 1000000);
    const Sonuc a = olc(small);
    std::printf("takip_watch_rows: 100000\ntakip_watched: 200\n");
    std::printf("takip_products_small: %d\ntakip_arrivals_small: %d\ntakip_check_small_ms: %.2f\n"
                "takip_check_small_cpu_ms: %.2f\ntakip_query_small_ms: %.2f\n"
                "takip_sqlite_small_ms: %.2f\n",
                small, a.gelen, a.ms, a.cpuMs, a.sorguMs, a.sqliteMs);
    const Sonuc b = olc(large);
    std::printf("takip_products_large: %d\ntakip_arrivals_large: %d\ntakip_check_large_ms: %.2f\n"
                "takip_check_large_cpu_ms: %.2f\ntakip_query_large_ms: %.2f\n"
                "takip_sqlite_large_ms: %.2f\n",
                large, b.gelen, b.ms, b.cpuMs, b.sorguMs, b.sqliteMs);
    std::printf("takip_ratio: %.2f\ntakip_cpu_ratio: %.2f\n", b.ms / a.ms, b.cpuMs / a.cpuMs);
    std::printf("takip_plan_scans_catalogue: %d\n", (a.katalogTaranir || b.katalogTaranir) ? 1 : 0);
    return 0;
}
