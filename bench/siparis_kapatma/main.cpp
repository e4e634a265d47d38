// Closing 1,000 selected order lines: the closing window's "Siparişleri Kapat" (the question
// answered, the lines closed through the ERP's query object, the window reset) against the
// same two updates per line on a bare ERP connection in one transaction.
//   bench_siparis_kapatma [--lines N]
// Prints kapatma_lines, kapatma_bare_ms, kapatma_window_ms (medians of 5) and kapatma_ratio.

#include "benchutil.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/sipariskapatma.h"
#include "orders/sipariskapatmasql.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"
#include "tests/fixtures/erpbaglantisi.h"
#include "tests/fixtures/merkezoturumu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The order whose first open line is copied and then closed; it is used as it stands.
const QString siparis = QStringLiteral("S00000000981001");

// Copies of the order's first line with keys 1001.. in the same order.
void satirlarEkle(db::Connection &erp, int adet)
{
    QStringList alanlar;
    const db::ResultSet info = erp.query(QStringLiteral("PRAGMA table_info(TBLSIPATRA)"));
    QStringList secim;
    for (int row = 0; row < info.rowCount(); ++row) {
        const QString ad = info.value(row, QStringLiteral("name")).toString();
        if (ad == QLatin1String("INCKEYNO"))
            continue;
        alanlar << ad;
        secim << (ad == QLatin1String("STRA_SIPKONT") ? QStringLiteral("1000 + n.i") : ad);
    }
    erp.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO TBLSIPATRA (%2) SELECT %3 FROM n, "
                               "(SELECT * FROM TBLSIPATRA WHERE FISNO = '%4' AND STHAR_HTUR = 'H' "
                               "AND COALESCE(C_YEDEK6, '') <> 'P' ORDER BY STRA_SIPKONT LIMIT 1)")
                    .arg(adet)
                    .arg(alanlar.join(QLatin1Char(',')), secim.join(QLatin1Char(',')), siparis));
}

// Sets STHAR_HTUR back to 'H' on every copy, so each timed path starts from the same rows in the
// same state.
void ac(db::Connection &erp)
{
    erp.execute(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'H' WHERE FISNO = :F AND "
                               "STRA_SIPKONT > 1000"),
                {{QStringLiteral("F"), siparis}});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int adet = argument(args, QStringLiteral("--lines"), 1000);
    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 300;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    // A separate ERP connection from the window's, used to seed the copies and for the bare path.
    std::unique_ptr<db::Connection> erp = erpBaglantisi(demo.connectionSettings());
    // The copies are inserted before the window exists, so its first fetch already sees them.
    satirlarEkle(*erp, adet);

    TfrmListeMain window(dir.path());
    TDataListeModul dm(window.session());
    window.setDataModule(&dm);
    QString error;
    if (!merkezOlarakAc(window, dm, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);

    std::vector<double> bare, pencere;
    for (int tur = 0; tur < 5; ++tur) {
        // The window: the order's lines fetched, the copies selected, then timed.
        ac(*erp);
        TfrmSiparisKapatma form(session);
        form.findChild<QLineEdit *>(QStringLiteral("edtSiparisNo"))->setText(siparis);
        // Loads the lines of the order number typed into `edtSiparisNo`.
        form.StoklariGetir();
        GridModel &model = *form.grid()->gridModel();
        QItemSelection secim;
        // Only the copies (STRA_SIPKONT > 1000) are selected, each across all of its columns, so
        // the order's original lines stay unselected.
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.value(row, QStringLiteral("STRA_SIPKONT")).toInt() > 1000)
                secim.select(model.index(row, 0), model.index(row, model.columnCount() - 1));
        }
        form.grid()->selectionModel()->select(secim, QItemSelectionModel::Select);
        // The close proceeds only when the selection holds exactly `adet` lines; otherwise it
        // prints the count and exits with 1.
        if (form.secimSirasi().size() != adet) {
            std::fprintf(stderr, "selected %d\n", int(form.secimSirasi().size()));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        // Only the close itself is timed; fetching and selecting happen before the timer starts.
        // The presenter's default answer of yes lets the question pass.
        form.SiparisleriKapat();
        pencere.push_back(t.nsecsElapsed() / 1e6);

        // The same updates on a bare connection.
        ac(*erp);
        // The rows to close are read before the timer starts.
        const db::ResultSet satirlar = erp->query(
            QStringLiteral("SELECT FISNO, STOK_KODU, STRA_SIPKONT, STHAR_ACIKLAMA FROM TBLSIPATRA "
                           "WHERE FISNO = :F AND STRA_SIPKONT > 1000"),
            {{QStringLiteral("F"), siparis}});
        t.restart();
        // One transaction around two statements per line: 1,000 lines run 2,000 executes and one
        // commit.
        erp->beginTransaction();
        for (int row = 0; row < satirlar.rowCount(); ++row) {
            const QVariantList &r = satirlar.row(row);
            erp->execute(SiparisKapatmaSql::siparisSatiriKapat(),
                         {{QStringLiteral("FISNO"), r[0]},
                          {QStringLiteral("STOK_KODU"), r[1]},
                          {QStringLiteral("STRA_SIPKONT"), r[2]},
                          {QStringLiteral("STHAR_ACIKLAMA"), r[3]}});
            erp->execute(SiparisKapatmaSql::stokHareketiKapat(),
                         {{QStringLiteral("FISNO"), r[0]},
                          {QStringLiteral("STOK_KODU"), r[1]},
                          {QStringLiteral("STRA_SIPKONT"), r[2]}});
        }
        erp->commit();
        bare.push_back(t.nsecsElapsed() / 1e6);
    }
    const double b = median(bare);
    const double w = median(pencere);
    std::printf("kapatma_lines: %d\n", adet);
    std::printf("kapatma_bare_ms: %.1f\n", b);
    std::printf("kapatma_window_ms: %.1f\n", w);
    // Window median over bare median; for example, 300 ms against 100 ms prints 3.00.
    std::printf("kapatma_ratio: %.2f\n", w / b);
    return 0;
}
