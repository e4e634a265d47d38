// The account window of the stock movements ("Cari Bazda Stok Hareket") for a product with 500
// lines with the account, in a year table of 2,000,000 lines: the statement alone (through the
// data layer) against the statement with its rows in the window's grid and the grid painted;
// the same for the all-movements window and its procedure. Prints the query plan's line that
// says how the table is searched.
//   bench_stokhareket [--rows N] [--lines N]
// Prints sthar_rows, sthar_lines, statement_ms, window_ms, window_ratio (medians of 15),
// procedure_ms, all_window_ms, all_window_ratio, and plan.

#include "benchutil.h"
#include "core/session.h"
#include "orders/stokhareket.h"
#include "orders/stokhareketsorgu.h"
#include "orders/tumstokhareket.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The account looked up by the statement and both windows; it must match the literal that fill
// binds to every line of product 0.
const QString dealer = QStringLiteral("120.34.001");
const QString product = QStringLiteral("P000000");

// Runs one or more statements; on any error it prints SQLite's message and ends the process with
// 1, so fill never goes on with a half-built table.
void exec(sqlite3 *handle, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// rows lines over rows / lines products; the first product's lines are all the dealer's.
void fill(const QString &erpFile, int rows, int lines)
{
    sqlite3 *erp = nullptr;
    // Opened read-write without the create flag, so the file must already exist; createDatabases
    // makes it before fill is called.
    sqlite3_open_v2(QFile::encodeName(erpFile).constData(), &erp, SQLITE_OPEN_READWRITE, nullptr);
    // With journalling and syncing off and the index dropped, the bulk insert runs in one
    // transaction without updating the index row by row; the index is rebuilt once after the
    // commit.
    exec(erp, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
              "DROP INDEX ix_sthar_aktif_stok; BEGIN");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(erp,
                       "INSERT INTO TBLSTHAR_AKTIF (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, "
                       "STHAR_TARIH, STHAR_NF, STHAR_BF, STHAR_KDV, STHAR_HTUR, STHAR_CARIKOD, "
                       "STHAR_SATISK, STHAR_ACIKLAMA) VALUES (?, ?, ?, ?, ?, 80, 100, 20, ?, ?, "
                       "0.0001, ?)",
                       -1, &insert, nullptr);
    // With the defaults, 2,000,000 / 500 gives 4,000 products. If lines exceeds rows the division
    // gives 0, so there is at least one product, which then gets every line.
    const int products = std::max(1, rows / lines);
    char code[16];
    char fis[16];
    char day[32];
    char account[16];
    for (int i = 0; i < rows; ++i) {
        // Products cycle with i, so P000000 gets i = 0, 4000, 8000, … and ends with exactly rows /
        // products lines (500 by default).
        const int p = i % products;
        std::snprintf(code, sizeof code, "P%06d", p);
        std::snprintf(fis, sizeof fis, "F%08d", i);
        // The month moves on with each pass over the products, and days stay within 1 to 28 so
        // every date is valid; for example, i = 4000 with 4,000 products gives "2026-02-25
        // 10:00:00".
        std::snprintf(day, sizeof day, "2026-%02d-%02d 10:00:00", 1 + (i / products) % 12,
                      1 + i % 28);
        std::snprintf(account, sizeof account, "120.%02d.%03d", (i / products) % 81, i % 7);
        // Every fifth line is bound as "G", the others as "C".
        const bool in = i % 5 == 0;
        sqlite3_bind_text(insert, 1, code, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, fis, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, 1 + i % 9);
        sqlite3_bind_text(insert, 4, in ? "G" : "C", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, day, -1, SQLITE_TRANSIENT);
        // One line in fifty (i % 50 == 1) gets "N"; all others get "H".
        sqlite3_bind_text(insert, 6, i % 50 == 1 ? "N" : "H", -1, SQLITE_STATIC);
        // Product 0 always takes the dealer, while other products spread over 81 × 7 account codes
        // built from the pass number and i.
        sqlite3_bind_text(insert, 7, p == 0 ? "120.34.001" : account, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 8, "HAREKET", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        // Reset makes the one prepared statement reusable; each pass then binds new values.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Commits, rebuilds the index over the full table, and runs ANALYZE so the planner has
    // statistics for the plan printed at the end.
    exec(erp, "COMMIT; CREATE INDEX ix_sthar_aktif_stok ON TBLSTHAR_AKTIF "
              "(STOK_KODU, STHAR_CARIKOD, STHAR_TARIH, INCKEYNO); ANALYZE; "
              "PRAGMA journal_mode = WAL;");
    sqlite3_close(erp);
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps any QT_QPA_PLATFORM already set and otherwise uses offscreen; it is set before
    // QApplication is constructed, which reads it.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = argument(args, QStringLiteral("--rows"), 2000000);
    const int lines = argument(args, QStringLiteral("--lines"), 500);

    server::install();
    QTemporaryDir dir;
    // The returned settings name the ERP file that fill writes into before the connection opens
    // it.
    const db::ConnectionSettings settings = server::createDatabases(dir.path());
    fill(settings.erpDatabaseFile, rows, lines);
    db::Connection db(settings);
    db.open();
    // Pairs year 2026, which all of fill's dates fall in, with the filled table.
    db.execute(
        QStringLiteral("INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2026, 'TBLSTHAR_AKTIF')"));

    const QString statement = cariStokHareketSorgusu(QStringLiteral("[TBLSTHAR_AKTIF]"));
    const db::Params params{{QStringLiteral("STOKKOD"), product},
                            {QStringLiteral("CARIKOD"), dealer}};
    int found = 0;
    auto query = [&] {
        found = db.query(statement, params).rowCount();
    };

    TProgramUser user;
    user.CariKodu = dealer;
    // Each window is opened, sized and shown once before timing, so the timed calls cover only
    // loading and painting, not the first show.
    TfrmStokHareket window(db, user, QStringLiteral("Kestrava"), product, QStringLiteral("ÜRÜN"));
    window.Ac();
    window.resize(1100, 600);
    window.show();
    auto ready = [&] {
        window.Yukle();
        // repaint paints at once rather than queuing, so the painting cost falls inside the timed
        // call.
        window.grid()->viewport()->repaint();
    };
    TfrmTumStokHareket all(db, user, product, QStringLiteral("ÜRÜN"));
    all.Ac();
    all.resize(1100, 600);
    all.show();
    auto procedure = [&] {
        db.query(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"),
                 {{QStringLiteral("STOKKODU"), product},
                  {QStringLiteral("SUBEKODU"), 0},
                  {QStringLiteral("YIL"), QStringLiteral("TBLSTHAR_AKTIF")},
                  {QStringLiteral("PLASIYERKODU"), QVariant(QMetaType(QMetaType::QString))}});
    };
    auto allReady = [&] {
        all.Yukle();
        all.grid()->viewport()->repaint();
    };

    // Warm every path, then interleave.
    query();
    ready();
    procedure();
    allReady();
    std::vector<double> statementMs, windowMs, procedureMs, allMs;
    // Each round times all four paths in turn, so a change in machine load affects them alike.
    for (int i = 0; i < 15; ++i) {
        statementMs.push_back(olc(query));
        windowMs.push_back(olc(ready));
        procedureMs.push_back(olc(procedure));
        allMs.push_back(olc(allReady));
    }
    // Same statement and parameters, prefixed so SQLite returns its plan; the detail column of
    // each row is joined with " / ".
    const db::ResultSet plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement, params);
    QString planText;
    for (int row = 0; row < plan.rowCount(); ++row)
        planText += (planText.isEmpty() ? QString() : QStringLiteral(" / ")) +
                    plan.value(row, QStringLiteral("detail")).toString();

    std::printf("sthar_rows: %d\n", rows);
    // found comes from the last timed query; the window's model count is printed beside it for
    // comparison.
    std::printf("sthar_lines: %d (window rows %d)\n", found, window.model()->rowCount());
    std::printf("statement_ms: %.2f\n", median(statementMs));
    std::printf("window_ms: %.2f\n", median(windowMs));
    // For example, 12 ms / 4 ms gives 3.00: the window's cost as a multiple of the bare statement.
    std::printf("window_ratio: %.2f\n", median(windowMs) / median(statementMs));
    std::printf("procedure_ms: %.2f\n", median(procedureMs));
    std::printf("all_window_ms: %.2f\n", median(allMs));
    // The all-movements window compared with the procedure alone, in the same way.
    std::printf("all_window_ratio: %.2f\n", median(allMs) / median(procedureMs));
    std::printf("plan: %s\n", qPrintable(planText));
    return 0;
}
