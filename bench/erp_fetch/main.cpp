// The open-line fetch of the waybill window for an account with 2,000 open lines among
// 1,000,000 ERP order lines: the window's "Stokları Getir" (the statement on dbNetsis, the grid
// filled, the order's extra explanations read, the grid painted) against the statement alone.
//   bench_erp_fetch [--lines N] [--open M]
// Prints erp_order_lines, erp_open_lines, erp_fetch_statement_ms, erp_fetch_window_ms (medians
// of 9) and erp_fetch_ratio.

#include "benchutil.h"
#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisbirlestirme.h"
#include "orders/siparisbirlestirmesql.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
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

// The account whose open lines are fetched. It is removed from the other accounts and gets the
// first orders.
const QString hesap = QStringLiteral("120.34.005");

// Runs SQL without a callback; on error it prints SQLite's message, frees it with sqlite3_free and
// returns false.
bool run(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

// Orders of 10 lines: the account's `open` lines in open orders of branch 0, the rest spread
// over the other accounts, a third of them delivered or closed.
bool satirlariYaz(const QString &erpFile, int lines, int open)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(erpFile).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return false;
    // Every account code and product code, sorted by code; they are later picked by index modulo
    // the list size.
    std::vector<std::string> accounts;
    std::vector<std::string> products;
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, "SELECT CARI_KOD FROM TBLCASABIT ORDER BY CARI_KOD", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        accounts.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
    sqlite3_finalize(read);
    sqlite3_prepare_v2(db, "SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU", -1, &read,
                       nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        products.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
    sqlite3_finalize(read);
    // With the fetched account removed, the other orders can never land on it. Either list empty
    // returns false, because the modulo below would divide by zero.
    std::erase(accounts, hesap.toStdString());
    if (accounts.empty() || products.empty())
        return false;

    // All headers and lines go in one transaction, committed at the end.
    run(db, "BEGIN");
    sqlite3_stmt *header = nullptr;
    sqlite3_stmt *line = nullptr;
    // Header: branch 0, FTIRSIP '6', number ?1, account ?2 and a date shifted by ?3 from now.
    sqlite3_prepare_v2(db,
                       "INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, "
                       "TIPI) VALUES (0, '6', ?1, ?2, datetime('now', 'localtime', ?3), 2)",
                       -1, &header, nullptr);
    // Line: ?4 fills both STHAR_GCMIK and STHAR_GCMIK2, ?8 fills both STHAR_CARIKOD and
    // STHAR_ACIKLAMA, and ?7 is the line number 1 to 10 within its order.
    sqlite3_prepare_v2(db,
                       "INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, SUBE_KODU, STHAR_TARIH, "
                       "STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_HTUR, STHAR_GCKOD, "
                       "STHAR_FTIRSIP, STRA_SIPKONT, STHAR_BF, STHAR_NF, STHAR_CARIKOD, "
                       "STHAR_ACIKLAMA, STHAR_SATISK) VALUES (?1, ?2, 0, datetime('now', "
                       "'localtime', ?3), ?4, ?4, ?5, ?6, 'C', '6', ?7, 100, 90, ?8, ?8, "
                       "0.0001)",
                       -1, &line, nullptr);
    const int perOrder = 10;
    const int orders = lines / perOrder;
    const int ownOrders = open / perOrder;
    for (int o = 0; o < orders; ++o) {
        // The first ownOrders orders belong to the fetched account; the rest cycle through the
        // other accounts by o % size.
        const bool own = o < ownOrders;
        const std::string account =
            own ? hesap.toStdString() : accounts[size_t(o) % accounts.size()];
        char number[32];
        // Numbers are Y plus 14 digits: order 0 gives Y00000000000001.
        std::snprintf(number, sizeof number, "Y%014d", o + 1);
        // Order dates go back o % 400 days, so order 401 is one day old.
        const std::string age = "-" + std::to_string(o % 400) + " days";
        sqlite3_bind_text(header, 1, number, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 2, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 3, age.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int l = 0; l < perOrder; ++l) {
            const int n = o * perOrder + l;
            // Own lines are never closed; another account's line is closed when its global index n
            // % 3 = 0. A closed line gets its full quantity in ?5, others get n % 2. For example,
            // n = 6 has quantity 4 + 6 % 9 = 10, ?5 = 10 and 'H'; n = 3 is closed with 'K'.
            const bool closed = !own && n % 3 == 0;
            sqlite3_bind_text(line, 1, number, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, products[size_t(n * 7) % products.size()].c_str(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, age.c_str(), -1, SQLITE_TRANSIENT);
            // Quantities run from 4 to 12.
            sqlite3_bind_double(line, 4, 4 + n % 9);
            sqlite3_bind_double(line, 5, closed ? 4 + n % 9 : n % 2);
            sqlite3_bind_text(line, 6, closed && n % 2 ? "K" : "H", -1, SQLITE_STATIC);
            sqlite3_bind_int(line, 7, l + 1);
            sqlite3_bind_text(line, 8, account.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(line) != SQLITE_DONE) {
                std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
                return false;
            }
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    // The && skips ANALYZE if COMMIT fails. ANALYZE gathers the statistics SQLite's planner uses
    // for the statement on a million lines.
    const bool ok = run(db, "COMMIT") && run(db, "ANALYZE");
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int lines = argument(app.arguments(), QStringLiteral("--lines"), 1000000);
    const int open = argument(app.arguments(), QStringLiteral("--open"), 2000);

    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 20000;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    if (!satirlariYaz(demo.erpDatabaseFile, lines, open))
        return 1;

    TfrmListeMain window(dir.path(), SessionFeatures());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // The company opened here is "MERKEZ", not the fetched account.
    if (!dataModule.SirketAc(QStringLiteral("MERKEZ"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    // The settings table is read into the session before the form is built from it.
    AyarlariOku(dataModule.dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
    TfrmSiparisBirlestirme form(session);
    form.resize(1300, 700);
    form.show();
    form.setCariKodu(hesap);
    form.CariKoduCikis();
    // The Netsis connection must open before dbNetsis is taken below; otherwise the run stops with
    // status 1.
    if (!dataModule.NetsisAc())
        return 1;
    db::Connection &dbNetsis = dataModule.dbNetsis();

    int rows = 0;
    // Branch as the string "0", with CKOD1 and CKOD2 both set to the fetched account.
    const db::Params params{{QStringLiteral("SUBE_KODU"), QStringLiteral("0")},
                            {QStringLiteral("CKOD1"), hesap},
                            {QStringLiteral("CKOD2"), hesap}};
    auto statement = [&] {
        // Keeps the last row count, printed as erp_fetch_statement_rows next to the grid's count.
        rows = dbNetsis.query(SiparisBirlestirmeSql::musteriSatirlari(), params).rowCount();
    };
    auto fetch = [&] {
        form.StoklariGetir();
        form.grid()->viewport()->repaint();
    };
    // One untimed call of each path warms them before nine interleaved rounds.
    statement();
    fetch();
    std::vector<double> statementMs, windowMs;
    for (int i = 0; i < 9; ++i) {
        statementMs.push_back(olc(statement));
        windowMs.push_back(olc(fetch));
    }
    const double s = median(statementMs);
    const double w = median(windowMs);
    std::printf(
        "erp_order_lines: %d\n",
        dbNetsis.query(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")).value(0, 0).toInt());
    std::printf("erp_open_lines: %d\n", form.grid()->gridModel()->rowCount());
    std::printf("erp_fetch_statement_rows: %d\n", rows);
    std::printf("erp_fetch_statement_ms: %.2f\n", s);
    std::printf("erp_fetch_window_ms: %.2f\n", w);
    std::printf("erp_fetch_ratio: %.3f\n", w / s);
    return 0;
}
