// Opening a basket of 500 lines on the basket page (the procedure through the data layer, the
// totals from its output parameters, the rows in the grid's model, the current line found
// again and the grid painted) against the basket procedure alone, on a demo catalogue of
// 20,000 products.
//   bench_basket [--lines N]
// Prints basket_lines, basket_procedure_ms, basket_open_ms (medians of 15) and basket_ratio.

#include "benchutil.h"
#include "catalogue/aramaoturum.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "ordering/sepetsayfasi.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The one account code used everywhere below: the seeded lines' cari_kodu and kayit_id, the
// company opened, the session user and the procedure's @CARIKOD. If these disagree, the
// procedure's row count no longer matches `lines`.
const QString dealer = QStringLiteral("120.34.001");

} // namespace

int main(int argc, char **argv)
{
    // Keeps any platform given from outside; otherwise Qt runs offscreen, so the page can be shown
    // and painted without a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Gives 500 unless "--lines" is followed by a value; a value that is not a number becomes 0
    // through toInt.
    const int lines = argument(app.arguments(), QStringLiteral("--lines"), 500);

    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 20000;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    {
        db::Connection db(demo.connectionSettings());
        db.open();
        // Clears every basket row, so only the lines inserted next exist and the row count check
        // in the procedure holds.
        db.execute(QStringLiteral("DELETE FROM tb_sepet"));
        // Takes the first `lines` priced products by code, each with quantity 1 + rowid % 7 (rowid
        // 15 gives 2). If fewer products have a price, fewer rows go in and the procedure reports
        // an unexpected row count.
        db.execute(QStringLiteral(
                       "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, kayit_id) "
                       "SELECT :C, STOK_KODU, 1 + (rowid % 7), 'H', :C FROM tb_stoksabit "
                       "WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT :N"),
                   {{QStringLiteral("C"), dealer}, {QStringLiteral("N"), lines}});
    }

    SessionFeatures features;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // On failure the error text is printed and the run stops with status 1, before any page is
    // built.
    if (!dataModule.SirketAc(dealer, 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The session user gets the same account and terminal 1 as the procedure call below.
    TProgramUser &user = *window.session().ProgramUser;
    user.CariKodu = dealer;
    user.TerninalNo = 1;
    window.session().SessionOpen = true;
    aramaSayfasi(window);
    TSepetSayfasi &page = sepetSayfasi(window);
    // A fixed size keeps the painted area the same on every run.
    page.resize(1300, 700);
    page.show();
    db::Connection &db = dataModule.dbSirket();

    // The procedure alone, with the same account, terminal and four double outputs; it only warns
    // when the row count differs from `lines`.
    auto procedure = [&] {
        db::ProcParams params = {
            db::ProcParam::in(QStringLiteral("@CARIKOD"), dealer),
            db::ProcParam::in(QStringLiteral("@PLASIYERMI"), QStringLiteral("H")),
            db::ProcParam::in(QStringLiteral("@PLASIYERKODU"), QStringLiteral("")),
            db::ProcParam::in(QStringLiteral("@TERMINALNO"), 1),
            db::ProcParam::in(QStringLiteral("@TUMU"), true),
            db::ProcParam::out(QStringLiteral("@BRUTTUTAR"), QMetaType(QMetaType::Double)),
            db::ProcParam::out(QStringLiteral("@SATIRISK"), QMetaType(QMetaType::Double)),
            db::ProcParam::out(QStringLiteral("@TOPLAMISK"), QMetaType(QMetaType::Double)),
            db::ProcParam::out(QStringLiteral("@KDV"), QMetaType(QMetaType::Double)),
        };
        const db::ResultSet rs = db.callProcedure(QStringLiteral("ap_Sepet"), params);
        if (rs.rowCount() != lines)
            std::fprintf(stderr, "unexpected row count %d\n", rs.rowCount());
    };
    auto open = [&] {
        // Ac is followed by repaint(), which paints at once rather than scheduling an update, so
        // the paint falls inside the measured time.
        page.Ac();
        page.grid()->viewport()->repaint();
    };
    // Warm both paths, then interleave.
    procedure();
    // One untimed call of each path, so first-use costs stay out of the medians.
    open();
    // Puts the current line in the middle (row 250 of 500, column 2), so each Ac has a current
    // line to find again.
    page.grid()->setCurrentIndex(page.model()->index(lines / 2, 2));
    std::vector<double> procMs, openMs;
    // The two paths alternate in every round, so a busy machine slows both alike.
    for (int i = 0; i < 15; ++i) {
        procMs.push_back(olc(procedure));
        openMs.push_back(olc(open));
    }
    // With 15 runs, the median is the eighth value after sorting.
    const double p = median(procMs);
    const double o = median(openMs);
    // Counts the model's rows rather than printing `lines`, so it shows what the page actually
    // loaded.
    std::printf("basket_lines: %d\n", page.model()->rowCount());
    std::printf("basket_procedure_ms: %.2f\n", p);
    std::printf("basket_open_ms: %.2f\n", o);
    std::printf("basket_ratio: %.3f\n", o / p);
    return 0;
}
