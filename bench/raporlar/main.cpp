// The order analysis on 2,000 orders with 20,000 lines: from the button to the page ready (both
// procedures through the data layer, the rows in the master and detail models, the first order
// made current, its lines shown, both grids painted) against the two procedures alone; and one
// step of the current order with its lines following.
//   bench_raporlar [--orders N] [--lines M]
// Prints analysis_orders, analysis_lines, analysis_procedures_ms, analysis_page_ms (medians of
// 11), analysis_ratio and analysis_detail_step_ms (median over 200 steps).

#include "benchutil.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "reports/raporoturum.h"
#include "reports/raporsayfasi.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char **argv)
{
    // Keeps any platform already set and otherwise runs offscreen. This must happen before
    // QApplication exists.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int orders = argument(app.arguments(), QStringLiteral("--orders"), 2000);
    const int lines = argument(app.arguments(), QStringLiteral("--lines"), 20000);

    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    // Only 2,000 products; order lines cycle through them by (i * 7) % m.
    options.products = 2000;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    {
        // Orders of every account over the last year, lines spread evenly over them.
        db::Connection db(demo.connectionSettings());
        db.open();
        // All generated rows go in one transaction and are committed once, with a long default
        // timeout for the large inserts.
        db.setDefaultTimeout(600);
        db.beginTransaction();
        // The demo's own orders and lines are removed first, so the counts afterwards are exactly
        // --orders and --lines.
        db.execute(QStringLiteral("DELETE FROM tb_siparis"));
        db.execute(QStringLiteral("DELETE FROM tb_siparisdetay"));
        // Order numbers run from 100001 to 100000 + N. Accounts are assigned round-robin by code
        // via i % m. Dates go back i % 360 days, so every order falls inside the one-year range
        // set on the page below. Representatives cycle through PLS01 to PLS05, and every third
        // order is approved.
        db.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N), "
                "c AS (SELECT CARI_KOD, row_number() OVER (ORDER BY CARI_KOD) - 1 AS k, "
                "COUNT(*) OVER () AS m FROM tb_carisabit) "
                "INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, plasiyer_kodu, "
                "siparis_not, genel_toplam, SEVKTIPI, SEVKFIRMA, onaylanmis) "
                "SELECT 100000 + i, c.CARI_KOD, "
                "date('now', 'localtime', '-' || (i % 360) || ' days') || ' 00:00:00', "
                "'PLS0' || (1 + i % 5), 'Sipariş ' || i, 100 + (i % 997) * 13.7, 'N', "
                "'ARAS KARGO', CASE WHEN i % 3 = 0 THEN 'E' ELSE 'H' END "
                "FROM n JOIN c ON c.k = i % c.m"),
            {{QStringLiteral("N"), orders}});
        db.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :L - 1), "
                "s AS (SELECT STOK_KODU, row_number() OVER (ORDER BY STOK_KODU) - 1 AS k, "
                "COUNT(*) OVER () AS m FROM tb_stoksabit) "
                "INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, netfiyat, "
                "kdv_orani, isk1, kayit_id, gonderen_id) "
                "SELECT 100001 + i % :N, s.STOK_KODU, 1 + i % 9, 10 + i % 300, 20, 10, "
                "'PLS01', 'PLS01' FROM n JOIN s ON s.k = (i * 7) % s.m"),
            {{QStringLiteral("N"), orders}, {QStringLiteral("L"), lines}});
        db.commit();
    }

    SessionFeatures features;
    // Only the report-column hook is set; the other session features keep their defaults.
    features.RaporKolonlariHazirla = RaporKolonlariHazirla;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // If the company cannot be opened under PLS01, the error is printed and the program exits with
    // 1.
    if (!dataModule.SirketAc(QStringLiteral("PLS01"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TProgramUser &user = *window.session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciTipi = 1;
    window.session().SessionOpen = true; // no representative code: every account
    // The date range is set before the page is detached from the window and shown as a window of
    // its own at 1500x900.
    ReportPage &page = *raporSayfasi(window, QStringLiteral("tabPlsSiparisAnaliz"));
    page.baslangic()->setDate(QDate::currentDate().addYears(-1));
    page.bitis()->setDate(QDate::currentDate());
    page.setParent(nullptr);
    page.resize(1500, 900);
    page.show();
    db::Connection &db = dataModule.dbSirket();
    // The parameters are read once, after the dates are set, so the bare procedure runs use the
    // same range as the button.
    const db::Params params = page.parametreler();

    int masterRows = 0;
    int detailRows = 0;
    // Runs the master and detail statements of the page's spec directly on the company connection.
    // The row counts are kept for printing.
    auto procedures = [&] {
        masterRows = db.query(page.spec().statement, params).rowCount();
        detailRows = db.query(page.spec().detail->statement, params).rowCount();
    };
    // The click is followed by forced repaints of both grids, so the painting is inside the
    // measured time.
    auto button = [&] {
        page.buton()->click();
        page.grid()->viewport()->repaint();
        page.detayGrid()->viewport()->repaint();
    };
    // One untimed warm-up of each.
    procedures();
    button();
    std::vector<double> procMs, pageMs;
    // Eleven interleaved pairs, so both medians come from the same conditions.
    for (int i = 0; i < 11; ++i) {
        procMs.push_back(olc(procedures));
        pageMs.push_back(olc(button));
    }
    std::vector<double> stepMs;
    const GridModel &model = *page.grid()->gridModel();
    // Steps through at most the first 200 master rows, or fewer if the model has fewer. Each step
    // makes a row current and repaints the detail grid that follows it.
    for (int r = 0; r < 200 && r < model.rowCount(); ++r) {
        stepMs.push_back(olc([&] {
            page.grid()->setCurrentIndex(model.index(r, 0));
            page.detayGrid()->viewport()->repaint();
        }));
    }
    const double p = median(procMs);
    const double g = median(pageMs);
    // These counts come from the last direct procedure call, not from the grids.
    std::printf("analysis_orders: %d\n", masterRows);
    std::printf("analysis_lines: %d\n", detailRows);
    std::printf("analysis_procedures_ms: %.1f\n", p);
    std::printf("analysis_page_ms: %.1f\n", g);
    std::printf("analysis_ratio: %.2f\n", g / p);
    std::printf("analysis_detail_step_ms: %.2f\n", median(stepMs));
    std::printf("analysis_detail_shown: %d\n", page.detayGrid()->gridModel()->rowCount());
    return 0;
}
