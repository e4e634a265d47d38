// The approval list's refresh on an order database of 200,000 orders of which 1,000 wait for
// approval (a tenth of them failed transfers, some locked): the whole refresh of the list
// (the procedure through the data layer, the password left out, the rows in the grid's model,
// the current order found again, the last row made current and the grid and footer painted)
// against the procedure alone.
//   bench_siparisonay [--orders N] [--waiting M]
// Prints approval_orders, approval_waiting, approval_rows, approval_procedure_ms,
// approval_refresh_ms (medians of 15) and approval_ratio.

#include "benchutil.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisonay.h"
#include "orders/siparistakipbagla.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QStandardPaths>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the check boxes are remembered per user
    const int orders = argument(app.arguments(), QStringLiteral("--orders"), 200000);
    const int waiting = argument(app.arguments(), QStringLiteral("--waiting"), 1000);

    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 500;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    {
        // Orders of every account over five years, oldest first; every n-th one still waits.
        db::Connection db(demo.connectionSettings());
        db.open();
        db.setDefaultTimeout(600);
        db.beginTransaction();
        db.execute(QStringLiteral("DELETE FROM tb_siparis"));
        db.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N), "
                "c AS (SELECT CARI_KOD, row_number() OVER (ORDER BY CARI_KOD) - 1 AS k, "
                "COUNT(*) OVER () AS m FROM tb_carisabit) "
                "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, kayit_tarih, "
                "tarih, plasiyer_kodu, kosul_kodu, siparis_not, genel_toplam, SEVKTIPI, "
                "SEVKFIRMA, onaylanmis, kilitli, kilit_sifre, kilit_aciklama, HATAACK) "
                "SELECT 100000 + i, c.CARI_KOD, c.CARI_KOD, "
                "datetime('2020-01-01', '+' || (i * 788 / 1000) || ' minutes'), "
                "date('2020-01-01', '+' || (i * 788 / 1000 / 1440) || ' days') || ' 00:00:00', "
                "'PLS0' || (1 + i % 5), '', 'Sipariş ' || i, 100 + (i % 997) * 13.7, 'N', "
                "'ARAS KARGO', "
                "CASE WHEN i % (:N / :W) <> 0 THEN 'E' "
                "WHEN (i / (:N / :W)) % 10 = 0 THEN 'X' ELSE 'H' END, "
                "CASE WHEN i % (:N / :W) = 0 AND (i / (:N / :W)) % 7 = 0 THEN 'E' ELSE 'H' END, "
                "CASE WHEN (i / (:N / :W)) % 7 = 0 THEN 'k' || i ELSE '' END, "
                "CASE WHEN (i / (:N / :W)) % 7 = 0 THEN 'Kontrol' ELSE '' END, "
                "CASE WHEN (i / (:N / :W)) % 10 = 0 THEN 'Aktarılamadı' ELSE '' END "
                "FROM n JOIN c ON c.k = i % c.m"),
            {{QStringLiteral("N"), orders}, {QStringLiteral("W"), waiting}});
        db.commit();
    }

    SessionFeatures features;
    features.GuncellemeAyarla = SiparisTakipBagla;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    if (!dataModule.SirketAc(QStringLiteral("MERKEZ"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TProgramUser &user = *window.session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.KullaniciTipi = 2;
    window.session().SessionOpen = true;
    TSiparisOnaySayfasi &page = siparisOnaySayfasi(window);
    for (QCheckBox *box : {page.chkSes(), page.chkMesaj(), page.chkKilit()})
        box->setChecked(true);
    // The minute's refresh in the background: the list is not in view, sound and alert called.
    int alerts = 0;
    page.sesCal = [] {};
    page.popupMessage = [&alerts](const QString &, const QString &) { ++alerts; };
    page.setParent(nullptr);
    page.resize(1500, 700);
    page.show();
    db::Connection &db = dataModule.dbSirket();

    auto procedure = [&] {
        const db::ResultSet rs = db.query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"),
                                          {{QStringLiteral("KILIT"), QStringLiteral("H")}});
        if (rs.rowCount() == 0)
            std::fprintf(stderr, "no waiting orders\n");
    };
    auto refresh = [&] {
        page.Yenile();
        page.grid()->viewport()->repaint();
        page.grid()->footer()->repaint();
    };
    procedure();
    refresh();
    std::vector<double> procMs, refreshMs;
    for (int i = 0; i < 15; ++i) {
        procMs.push_back(olc(procedure));
        refreshMs.push_back(olc(refresh));
    }
    const double p = median(procMs);
    const double r = median(refreshMs);
    std::printf("approval_orders: %d\n", orders);
    std::printf("approval_waiting: %d\n", waiting);
    std::printf("approval_rows: %d\n", page.grid()->gridModel()->rowCount());
    std::printf("approval_alerts: %d\n", alerts);
    std::printf("approval_procedure_ms: %.2f\n", p);
    std::printf("approval_refresh_ms: %.2f\n", r);
    std::printf("approval_ratio: %.3f\n", r / p);
    return 0;
}
