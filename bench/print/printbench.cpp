// Reports to PDF. A statement-like listing (title, shaded column header, seven columns with
// dates and "%2.2n" amounts, a group per month with its totals, "Sayfa N / M" at the bottom)
// of 1,000 and of 10,000 rows is laid out and written as a PDF file, each size five times;
// the medians are printed. Prints rows_1000_ms, rows_10000_ms, the pages of each, layout and
// PDF time per page, ratio_10000_to_1000 (aim: at most 11) and receipt_ms for the one-page
// credit-card receipt. With --keep DIR the files stay in DIR to be looked at.

#include "samplereports.h"

#include "ordering/makbuzraporu.h"
#include "platform/print/reportdocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace print;

namespace {

constexpr int runs = 5;

struct Timing
{
    double layoutMs = 0;
    double pdfMs = 0;
    int pages = 0;
    double total() const { return layoutMs + pdfMs; }
};

Timing toPdf(const Report &report, const QString &file)
{
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    const Document document = layoutReport(report);
    timing.layoutMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    if (!writePdf(document, file))
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    timing.pdfMs = clock.nsecsElapsed() / 1e6;
    timing.pages = document.pageCount();
    return timing;
}

Timing median(const Report &report, const QString &file)
{
    std::vector<Timing> all;
    for (int run = 0; run < runs; ++run)
        all.push_back(toPdf(report, file));
    std::sort(all.begin(), all.end(),
              [](const Timing &a, const Timing &b) { return a.total() < b.total(); });
    return all.at(all.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    QString folder = temporary.path();
    const QStringList arguments = app.arguments();
    const int keep = int(arguments.indexOf(u"--keep"_qs));
    if (keep > 0 && keep + 1 < arguments.size()) {
        folder = arguments.at(keep + 1);
        QDir().mkpath(folder);
    }
    const QDir dir(folder);

    toPdf(sampleStatement(50), dir.filePath(u"isinma.pdf"_qs)); // fonts loaded once

    const Timing small = median(sampleStatement(1000), dir.filePath(u"ekstre-1000.pdf"_qs));
    const Timing large = median(sampleStatement(10000), dir.filePath(u"ekstre-10000.pdf"_qs));

    const Timing makbuz =
        median(makbuzRaporu(sampleReceipts(), 0, sampleFirm()), dir.filePath(u"makbuz.pdf"_qs));

    std::printf("rows_1000_ms: %.1f\n", small.total());
    std::printf("rows_1000_pages: %d\n", small.pages);
    std::printf("rows_1000_ms_per_page: %.2f\n", small.total() / small.pages);
    std::printf("rows_10000_ms: %.1f\n", large.total());
    std::printf("rows_10000_pages: %d\n", large.pages);
    std::printf("rows_10000_ms_per_page: %.2f\n", large.total() / large.pages);
    std::printf("rows_10000_layout_ms: %.1f\n", large.layoutMs);
    std::printf("rows_10000_pdf_ms: %.1f\n", large.pdfMs);
    std::printf("ratio_10000_to_1000: %.2f\n", large.total() / small.total());
    std::printf("receipt_ms: %.1f\n", makbuz.total());
    return 0;
}
