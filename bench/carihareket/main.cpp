// The account statement of one account with 10,000 movements this year: "Cari Hesap Getir"
// from the click to the grid painted with its totals, against ap_CariHareket alone; and the
// printed statement (ap_CariHareketDokumu, laid out and written as a PDF) at 1,000 and 10,000
// rows against its procedure alone.
//   bench_carihareket [--rows N]
// Prints statement_rows, statement_procedure_ms, statement_page_ms, statement_ratio (aim: under
// 1.3), and for 1,000 and 10,000 rows print_<n>_procedure_ms, print_<n>_pdf_ms, print_<n>_pages,
// print_<n>_ratio, then print_ms_per_row_1000 and print_ms_per_row_10000 (linear: about equal).
// Medians of 5.

#include "benchutil.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "finance/carihareket.h"
#include "finance/ekstreraporu.h"
#include "finance/finansbagla.h"
#include "platform/db/connection.h"
#include "platform/print/reportdocument.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The account's movements replaced by `rows` invoices and collections of this year.
void hareketYaz(const db::ConnectionSettings &settings, const QString &cari, int rows)
{
    // A copy of the settings with erpCompany set, so this connection opens the ERP company's
    // database rather than the order database.
    db::ConnectionSettings erpSettings = settings;
    erpSettings.erpCompany = true;
    db::Connection erp(erpSettings);
    erp.open();
    // A long default timeout for the bulk delete, insert and update below.
    erp.setDefaultTimeout(600);
    // Delete, insert and update run in one transaction and are committed together at the end.
    erp.beginTransaction();
    erp.execute(QStringLiteral("DELETE FROM TBLCAHAR WHERE CARI_KOD = :C"),
                {{QStringLiteral("C"), cari}});
    // The recursive CTE yields i = 1..N, one movement each, all dated 1 January of the current
    // year. Every third i (i % 3 = 0) is a collection 'D' with ALACAK 150 + i % 700; the others
    // are invoices 'B' with BORC 100 + i % 900. For example, i = 3 gives ALACAK 153 and i = 4
    // gives BORC 104.
    erp.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N) "
            "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, "
            "HAREKET_TURU, PLASIYER_KODU, BORC, ALACAK) "
            "SELECT :C, strftime('%Y', 'now', 'localtime') || '-01-01 00:00:00', NULL, "
            "printf('B%014d', i), CASE WHEN i % 3 = 0 THEN 'Havale ile tahsilat' "
            "ELSE 'Satış faturası' END, CASE WHEN i % 3 = 0 THEN 'D' ELSE 'B' END, '01', "
            "CASE WHEN i % 3 = 0 THEN 0 ELSE 100 + i % 900 END, "
            "CASE WHEN i % 3 = 0 THEN 150 + i % 700 ELSE 0 END FROM n"),
        {{QStringLiteral("N"), rows}, {QStringLiteral("C"), cari}});
    // Spreads the times by INCKEYNO % 300 hours, so at most 299 hours (about 12.5 days) after 1
    // January, still in this year; for example, key 1234 adds 34 hours.
    erp.execute(QStringLiteral("UPDATE TBLCAHAR SET TARIH = datetime(TARIH, '+' || "
                               "(INCKEYNO % 300) || ' hours') WHERE CARI_KOD = :C"),
                {{QStringLiteral("C"), cari}});
    erp.commit();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = argument(args, QStringLiteral("--rows"), 10000);
    const QString cari = QStringLiteral("120.34.001");

    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 500;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);

    TfrmListeMain window(dir.path());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    if (!dataModule.SirketAc(cari, 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    window.session().ProgramUser->CariKodu = cari;
    window.session().SessionOpen = true;
    FinansSayfalariniBagla(window);
    TCariHareketSayfasi &page = cariHareketSayfasi(window);
    // Without a parent the page becomes its own top-level window, shown at 1500 by 900 apart from
    // the main window.
    page.setParent(nullptr);
    page.resize(1500, 900);
    page.show();
    db::Connection &db = dataModule.dbSirket();

    // Builds @CARIKOD and two double outputs. Any outputs value above 2 adds the five string
    // outputs, so 2 fits ap_CariHareket and 7 fits ap_CariHareketDokumu. Every call passes 90 as
    // the third argument.
    const auto procedure = [&db, &cari](const char *name, int outputs) {
        db::ProcParams params{db::ProcParam::in(QStringLiteral("@CARIKOD"), cari)};
        params << db::ProcParam::out(QStringLiteral("@TBORC"), QMetaType(QMetaType::Double))
               << db::ProcParam::out(QStringLiteral("@TALACAK"), QMetaType(QMetaType::Double));
        for (const char *text : {"@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL"}) {
            if (outputs > 2)
                params << db::ProcParam::out(QLatin1String(text), QMetaType(QMetaType::QString));
        }
        return db.callProcedure(QLatin1String(name), params, 90);
    };

    // The movements must be written before the first click, so the page reads `rows` lines.
    hareketYaz(demo.connectionSettings(), cari, rows);
    auto button = [&] {
        // Finds the button by object name; the click runs the page's own fetch, and the repaints
        // paint the grid and totals inside the timed span.
        page.findChild<QPushButton *>(QStringLiteral("btnCariHesap"))->click();
        page.grid()->viewport()->repaint();
        page.repaint();
    };
    // An untimed first click warms the page path before the five interleaved rounds.
    button();
    std::vector<double> procMs, pageMs;
    for (int i = 0; i < 5; ++i) {
        procMs.push_back(olc([&] { procedure("ap_CariHareket", 2); }));
        pageMs.push_back(olc(button));
    }
    // Reads the row count from the grid's model, so it reports what the page shows.
    std::printf("statement_rows: %d\n", page.grid()->gridModel()->rowCount());
    std::printf("statement_procedure_ms: %.1f\n", median(procMs));
    std::printf("statement_page_ms: %.1f\n", median(pageMs));
    std::printf("statement_ratio: %.2f\n", median(pageMs) / median(procMs));

    QTemporaryDir pdfDir;
    double perRow[2] = {0, 0};
    int slot = 0;
    // For each size, the account's movements are rewritten to exactly n rows before anything is
    // timed.
    for (const int n : {1000, 10000}) {
        hareketYaz(demo.connectionSettings(), cari, n);
        std::vector<double> callMs, pdfMs;
        int pages = 0;
        for (int i = 0; i < 5; ++i) {
            db::ResultSet result;
            callMs.push_back(olc([&] { result = procedure("ap_CariHareketDokumu", 7); }));
            // The PDF path calls the procedure again itself, so its time includes one procedure
            // call plus layout and writing.
            pdfMs.push_back(olc([&] {
                const print::Document document = print::layoutReport(
                    ekstreRaporu(procedure("ap_CariHareketDokumu", 7), CariBaslik{}, 1, 2));
                // Each run overwrites the same file.
                print::writePdf(document, pdfDir.filePath(QStringLiteral("ekstre.pdf")));
                // The page count kept is the one from the last run.
                pages = document.pageCount();
            }));
        }
        std::printf("print_%d_procedure_ms: %.1f\n", n, median(callMs));
        std::printf("print_%d_pdf_ms: %.1f\n", n, median(pdfMs));
        std::printf("print_%d_pages: %d\n", n, pages);
        std::printf("print_%d_ratio: %.2f\n", n, median(pdfMs) / median(callMs));
        // Milliseconds per row of the PDF median; if layout grows linearly, the 1,000 and 10,000
        // values come out about equal.
        perRow[slot++] = median(pdfMs) / n;
    }
    std::printf("print_ms_per_row_1000: %.3f\n", perRow[0]);
    std::printf("print_ms_per_row_10000: %.3f\n", perRow[1]);
    return 0;
}
