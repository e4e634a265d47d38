// A 20,000-row result into the shared grid (DataGrid and GridModel, with the product grid's
// formats, markers, hooks and footer) and its first screen painted, against the same rows in a
// bare QAbstractTableModel shown by a plain QTableView of the same size and column widths.
// Prints grid_ready_ms, grid_ms, bare_ms, grid_ratio and the peak memory of each, measured in
// a child process of its own.

#include "productdemo.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProcess>
#include <QTableView>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Row count given to demoProductRows for both the timed runs and the peak-memory children.
constexpr int rowCount = 20000;
// With fifteen runs, median() returns the eighth-smallest value (index 7).
constexpr int runs = 15;
// Both views get the same size, so each paints the same area of rows and columns.
const QSize viewSize(1360, 720);

// The baseline model serves only DisplayRole values straight from the result set, with no formats,
// markers or styles.
class BareModel : public QAbstractTableModel
{
public:
    void setRows(const db::ResultSet &rows)
    {
        // The reset makes the view drop everything it had cached about the previous rows.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.rowCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.columnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return m_rows.row(index.row()).at(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_rows.columns().at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    db::ResultSet m_rows;
};

// Both views are built and shown once, so each timed run measures only refilling and painting.
struct Views
{
    DataGrid grid;
    BareModel bareModel;
    QTableView bare;

    explicit Views(const db::ResultSet &data)
    {
        styleDemoProductGrid(grid);
        grid.resize(viewSize);
        grid.show();

        // Starts empty but with the real field list, so the column widths below apply to existing
        // sections.
        bareModel.setRows(db::ResultSet(data.columns()));
        bare.setModel(&bareModel);
        bare.verticalHeader()->hide();
        bare.setSelectionBehavior(QAbstractItemView::SelectRows);
        const QList<GridColumn> columns = demoProductColumns();
        // Each field is matched case-insensitively to a product column to copy its width. Fields
        // without a column, such as KDV_ORANI, are hidden.
        for (int field = 0; field < data.columnCount(); ++field) {
            auto it = std::find_if(columns.cbegin(), columns.cend(), [&](const GridColumn &c) {
                return c.field.compare(data.columns().at(field), Qt::CaseInsensitive) == 0;
            });
            if (it == columns.cend())
                bare.setColumnHidden(field, true);
            else
                bare.setColumnWidth(field, it->width);
        }
        bare.resize(viewSize);
        bare.show();
        // Lets the show and layout events finish before any timing starts.
        QApplication::processEvents();
    }
};

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One grid filled and painted in this process; prints its peak memory in MB.
int peakChild(int argc, char *argv[], bool grid)
{
    QApplication app(argc, argv);
    const db::ResultSet data = demoProductRows(rowCount);
    if (grid) {
        DataGrid view;
        styleDemoProductGrid(view);
        view.resize(viewSize);
        view.show();
        view.setResultSet(data);
        // grab() renders the widget into a pixmap, which forces the first screen to paint without
        // a real display.
        view.grab();
    } else {
        BareModel model;
        QTableView view;
        view.setModel(&model);
        view.resize(viewSize);
        view.show();
        model.setRows(data);
        view.grab();
    }
    std::printf("%.1f\n", peakMb());
    return 0;
}

double childPeak(const char *mode)
{
    QProcess child;
    // On Linux, /proc/self/exe is the running binary, so the child runs this program with
    // "--peak".
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--peak"), QString::fromLatin1(mode)});
    child.waitForFinished(-1);
    // Output that does not parse as a number yields 0.
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before any QApplication exists and inherited by the child processes.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--peak")
        return peakChild(argc, argv, QByteArray(argv[2]) == "grid");

    // Children first: a child's peak counts the parent's size at the time it was started.
    const double gridPeak = childPeak("grid");
    const double barePeak = childPeak("bare");

    QApplication app(argc, argv);
    const db::ResultSet data = demoProductRows(rowCount);
    const db::ResultSet empty(data.columns());
    Views views(data);

    std::vector<double> ready, grid, bare;
    for (int run = 0; run < runs; ++run) {
        // Both views are emptied before each run, so every run fills from an empty state.
        views.grid.setResultSet(empty);
        views.bareModel.setRows(empty);

        QElapsedTimer clock;
        clock.start();
        views.grid.setResultSet(data);
        // ready covers setResultSet alone; the grid time taken after grab() also includes
        // painting.
        ready.push_back(clock.nsecsElapsed() / 1e6);
        views.grid.grab();
        grid.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        views.bareModel.setRows(data);
        views.bare.grab();
        bare.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("rows: %d\n", rowCount);
    std::printf("grid_ready_ms: %.2f\ngrid_ms: %.2f\nbare_ms: %.2f\ngrid_ratio: %.2f\n",
                median(ready), median(grid), median(bare), median(grid) / median(bare));
    std::printf("grid_peak_mb: %.1f\nbare_peak_mb: %.1f\ngrid_memory_ratio: %.2f\n", gridPeak,
                barePeak, gridPeak / barePeak);
    return 0;
}
