// SaveToExcel of a 100,000-row, 30-column grid against a bare libxlsxwriter loop writing the
// same cells with the same formats. Each run is a child process of its own, so that its peak
// memory is its own. Prints export_ms, bare_ms, export_ratio, export_peak_mb, bare_peak_mb,
// export_memory_ratio and the memory each added while writing.

#include "platform/db/resultset.h"
#include "platform/spreadsheet/excelexport.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Row count excluding the header: the bare loop puts the header at row 0 and the data at rows 1 to
// 100,000.
constexpr int rowCount = 100000;
// With five runs, median() returns the third-smallest value (index 2 after sorting).
constexpr int runs = 5;

// 30 columns: 10 text (codes with leading zeros, names), 10 quantities, 8 amounts, 2 dates.
QList<GridColumn> columns()
{
    QList<GridColumn> result;
    for (int i = 0; i < 10; ++i)
        result << GridColumn::text(QStringLiteral("grdText%1").arg(i), QStringLiteral("T%1").arg(i),
                                   QStringLiteral("Metin %1").arg(i));
    // Number columns take indices 10 to 19. exportBare gives each number below column 20 its own
    // quantity format, so these groups must keep their order and sizes.
    for (int i = 0; i < 10; ++i)
        result << GridColumn::number(
            QStringLiteral("grdNum%1").arg(i), QStringLiteral("N%1").arg(i),
            QStringLiteral("Miktar %1").arg(i), QStringLiteral(",0.;-,0."));
    for (int i = 0; i < 8; ++i)
        result << GridColumn::money(QStringLiteral("grdMoney%1").arg(i),
                                    QStringLiteral("M%1").arg(i), QStringLiteral("Tutar %1").arg(i),
                                    QStringLiteral(",0.00 TL;-,0.00 TL"));
    // The two date columns come last, at indices 28 and 29. The column order here must match the
    // value order that rows() appends for every row.
    for (int i = 0; i < 2; ++i)
        result << GridColumn::date(QStringLiteral("grdDate%1").arg(i), QStringLiteral("D%1").arg(i),
                                   QStringLiteral("Tarih %1").arg(i));
    return result;
}

// Takes the field names from columns(), so the i-th value of each row belongs to the i-th column
// of the grid.
db::ResultSet rows()
{
    QStringList fields;
    for (const GridColumn &column : columns())
        fields << column.field;
    db::ResultSet result(fields);
    result.reserve(rowCount);
    const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
    for (int row = 0; row < rowCount; ++row) {
        QVariantList values;
        // Ten text values, ten quantities, eight amounts and two dates: 30 values per row.
        values.reserve(30);
        for (int i = 0; i < 10; ++i) {
            // Even i gives an 8-digit zero-padded number kept as text, e.g. row 1, i 0 gives 7 and
            // then "00000007". Odd i gives a name with non-ASCII letters, so UTF-8 conversion is
            // part of the timed work.
            values << (i % 2 == 0 ? QStringLiteral("%1").arg(row * 7 + i, 8, 10, QLatin1Char('0'))
                                  : QStringLiteral("Ürün adı %1 şğıöç").arg(row + i));
        }
        for (int i = 0; i < 10; ++i)
            values << double((row * 13 + i) % 1000 - 20);
        for (int i = 0; i < 8; ++i)
            values << ((row * 31 + i * 7) % 100000) / 100.0 - 50;
        for (int i = 0; i < 2; ++i)
            values << start.addDays((row + i) % 2000);
        result.appendRow(values);
    }
    return result;
}

// ru_maxrss is the process's highest resident size in kilobytes and never goes down. That is why
// each measurement needs a fresh child process and is taken only as a before/after pair.
double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Returns the preset name and ignores both arguments, so SaveToExcel gets a file name without any
// dialog.
class FixedDialog : public ExcelSaveDialog
{
public:
    QString name;
    QString fileName(QWidget *, const QString &) override { return name; }
};

// The grid and its data are set up before the clock starts, so only SaveToExcel is timed.
double exportThroughGrid(const db::ResultSet &data, const QString &file)
{
    DataGrid grid;
    grid.setColumns(columns());
    grid.setResultSet(data);
    FixedDialog dialog;
    dialog.name = file;
    setExcelSaveDialog(&dialog);
    // A file of the name from an earlier run would be a question to the user.
    QFile::remove(file);
    QElapsedTimer clock;
    clock.start();
    const bool written = SaveToExcel(&grid);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    // The dialog is a local object, so it is unregistered before it goes out of scope.
    setExcelSaveDialog(nullptr);
    // A negative time marks failure; runChild turns it into exit code 1.
    return written ? elapsed : -1;
}

// Unlike the grid path, workbook creation and format setup fall inside the timed span.
double exportBare(const db::ResultSet &data, const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    lxw_workbook_options options = {};
    // In constant-memory mode, libxlsxwriter flushes each finished row to a temporary file instead
    // of keeping the whole sheet in memory. Rows must then be written in increasing order, which
    // the header-first loop does.
    options.constant_memory = LXW_TRUE;
    // Enables ZIP64 extensions so the archive is not held to the plain ZIP size limits.
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(file.toUtf8().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sayfa1");
    lxw_format *quantity = workbook_add_format(book);
    format_set_num_format(quantity, "#,##0;-#,##0");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00 \"TL\";-#,##0.00 \"TL\"");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);

    const QList<GridColumn> specs = columns();
    // Header row 0 holds the captions from columns() in bold.
    for (int column = 0; column < specs.size(); ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column),
                               specs.at(column).caption.toUtf8().constData(), header);
    for (int row = 0; row < data.rowCount(); ++row) {
        const QVariantList &values = data.row(row);
        for (int column = 0; column < values.size(); ++column) {
            const QVariant &value = values.at(column);
            // Data rows are shifted down by one because of the header.
            const lxw_row_t at = lxw_row_t(row + 1);
            // The cell call is chosen by the value's type: strings are written without a format,
            // date-times with the date format, and anything else as a number.
            if (value.typeId() == QMetaType::QString) {
                worksheet_write_string(sheet, at, lxw_col_t(column),
                                       value.toString().toUtf8().constData(), nullptr);
            } else if (value.typeId() == QMetaType::QDateTime) {
                const QDateTime when = value.toDateTime();
                // Fills year, month, day, hour, minute and seconds; seconds are passed as a
                // double.
                lxw_datetime cell = {when.date().year(),   when.date().month(),
                                     when.date().day(),    when.time().hour(),
                                     when.time().minute(), double(when.time().second())};
                worksheet_write_datetime(sheet, at, lxw_col_t(column), &cell, date);
            } else {
                // Numbers in columns 10 to 19 are quantities and 20 to 27 are amounts. Columns 0
                // to 9 hold strings and never reach this branch.
                worksheet_write_number(sheet, at, lxw_col_t(column), value.toDouble(),
                                       column < 20 ? quantity : money);
            }
        }
    }
    // workbook_close writes out the file, so the time only counts if it returned LXW_NO_ERROR.
    const bool written = workbook_close(book) == LXW_NO_ERROR;
    return written ? clock.nsecsElapsed() / 1e6 : -1;
}

// One run in this process: "<ms> <peak MB before writing> <peak MB after>".
int runChild(int argc, char *argv[], const QString &mode, const QString &file)
{
    // A QApplication is needed because exportThroughGrid builds a DataGrid widget.
    QApplication app(argc, argv);
    const db::ResultSet data = rows();
    // Taken after the rows are built, so the parent's "added" figure leaves out the input data.
    const double before = peakMb();
    const double ms =
        mode == QLatin1String("grid") ? exportThroughGrid(data, file) : exportBare(data, file);
    // runOnce expects exactly these three numbers in this order.
    std::printf("%.1f %.1f %.1f\n", ms, before, peakMb());
    return ms < 0 ? 1 : 0;
}

// Result of one child run: before is the peak after building the rows, peak is the peak after
// writing.
struct Run
{
    double ms = 0;
    double before = 0;
    double peak = 0;
};

Run runOnce(const QString &mode, const QString &file)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child's QApplication start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Restarts this same binary with "--child mode file", which matches the argc == 4 check in
    // main.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, file});
    // A timeout of -1 waits for as long as the child takes.
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    // A nonzero exit or anything other than three fields counts as a failed run. The -1 time
    // returned makes main stop with exit code 1.
    if (child.exitCode() != 0 || parts.size() != 3) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode),
                     child.readAllStandardError().constData());
        return {-1, 0, 0};
    }
    return {parts.at(0).toDouble(), parts.at(1).toDouble(), parts.at(2).toDouble()};
}

// Takes the vector by value so sorting leaves the caller's copy unchanged. With an even count it
// returns the upper middle value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Child mode: exactly "--child", a mode and a file. Any mode other than "grid" runs the bare
    // export.
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                        QString::fromLocal8Bit(argv[3]));

    // The parent only starts processes, so QCoreApplication suffices. The temporary folder is
    // deleted when main returns.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    std::vector<double> gridMs, bareMs, gridPeak, barePeak, gridAdded, bareAdded;
    for (int run = 0; run < runs; ++run) {
        // Each round runs bare first and then grid, and each writes over its own file from the
        // previous round.
        const Run bare =
            runOnce(QStringLiteral("bare"), folder.filePath(QStringLiteral("bare.xlsx")));
        const Run grid =
            runOnce(QStringLiteral("grid"), folder.filePath(QStringLiteral("grid.xlsx")));
        if (bare.ms < 0 || grid.ms < 0)
            return 1;
        bareMs.push_back(bare.ms);
        gridMs.push_back(grid.ms);
        barePeak.push_back(bare.peak);
        gridPeak.push_back(grid.peak);
        // Added memory is the growth during writing alone: peak after minus peak before.
        bareAdded.push_back(bare.peak - bare.before);
        gridAdded.push_back(grid.peak - grid.before);
    }
    std::printf("rows: %d\ncolumns: 30\n", rowCount);
    // The ratio is taken between the two medians, not as a median of per-run ratios.
    std::printf("export_ms: %.1f\nbare_ms: %.1f\nexport_ratio: %.2f\n", median(gridMs),
                median(bareMs), median(gridMs) / median(bareMs));
    std::printf("export_peak_mb: %.1f\nbare_peak_mb: %.1f\nexport_memory_ratio: %.2f\n",
                median(gridPeak), median(barePeak), median(gridPeak) / median(barePeak));
    std::printf("export_added_mb: %.1f\nbare_added_mb: %.1f\n", median(gridAdded),
                median(bareAdded));
    // Size of the grid file from the last round, in whole kilobytes by integer division.
    std::printf("file_kb: %lld\n",
                QFileInfo(folder.filePath(QStringLiteral("grid.xlsx"))).size() / 1024);
    return 0;
}
