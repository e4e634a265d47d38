// Sorting, filtering and the master-detail rows of GridModel.

#include "gridmodel.h"

#include "gridvalues.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Built once on first use and shared by every text sort: Turkish collation, with letters compared
// without case.
const QCollator &turkishCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Stable order of `rows` by number keys, empty values (NaN) first.
void sortByNumber(QList<int> &rows, const std::vector<double> &keys, Qt::SortOrder order)
{
    // NaN is less than any number and equal to another NaN, so empty values lead in ascending
    // order; descending swaps the arguments, which puts them last. Keys 3, NaN, 1 give NaN, 1, 3
    // ascending and 3, 1, NaN descending; equal keys keep their data order.
    auto less = [&keys](int a, int b) {
        const double ka = keys[size_t(a)];
        const double kb = keys[size_t(b)];
        if (std::isnan(ka))
            return !std::isnan(kb);
        return !std::isnan(kb) && ka < kb;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&less](int a, int b) { return less(b, a); });
}

} // namespace

// The key a cell sorts by: null stays null; a numeric column gives a double, or null when the
// value does not convert; a date column gives a QDateTime through gridDateTime, null when invalid;
// other columns give the raw value.
QVariant GridModel::sortValue(int dataRow, int column) const
{
    const GridColumn &spec = m_columns.at(column);
    const QVariant value = dataCellValue(dataRow, column);
    if (value.isNull())
        return QVariant();
    if (spec.isNumeric()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (spec.isDate()) {
        const QDateTime dateTime = gridDateTime(value);
        return dateTime.isValid() ? QVariant(dateTime) : QVariant();
    }
    return value;
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // Columns past the end are ignored; a negative column is stored and turns sorting off, since
    // rebuildOrder sorts only for m_sortColumn >= 0.
    if (column >= m_columns.size())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    reorder();
}

void GridModel::setRowFilter(RowFilter filter)
{
    // A filter can change which rows exist, so this is a full reset rather than a layout change.
    beginResetModel();
    m_filter = std::move(filter);
    rebuildOrder();
    endResetModel();
}

void GridModel::reorder()
{
    // Sorting keeps the row set but moves rows: each persistent index is remembered by its data
    // row, mapped to that row's new place after rebuildOrder, and made invalid if the row is no
    // longer shown.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> dataRows;
    dataRows.reserve(before.size());
    for (const QModelIndex &index : before)
        dataRows.append(dataRow(index.row()));

    rebuildOrder();

    std::vector<int> rowOfData;
    // The reverse map is built only when shown places differ from data rows and there are indexes
    // to move; -1 marks data rows not shown.
    if (!m_identity && !before.isEmpty()) {
        rowOfData.assign(size_t(m_data.rowCount()), -1);
        for (int row = 0; row < m_shown.size(); ++row)
            rowOfData[size_t(m_shown.at(row))] = row;
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i) {
        const int row = m_identity ? dataRows.at(i) : rowOfData[size_t(dataRows.at(i))];
        after.append(row < 0 ? QModelIndex() : index(row, before.at(i).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::rebuildOrder()
{
    const int count = m_data.rowCount();
    m_sorted.clear();
    // Zero or one row needs no sort: m_sorted stays empty, which means data order everywhere it is
    // read.
    if (m_sortColumn >= 0 && count > 1) {
        m_sorted.resize(count);
        std::iota(m_sorted.begin(), m_sorted.end(), 0);
        const GridColumn &spec = m_columns.at(m_sortColumn);

        bool numbers = spec.isNumeric() || spec.isDate();
        // A text column is treated as numeric only when every value is null or a number; the first
        // other value stops the scan.
        if (!numbers) {
            // Codes held as numbers (campaign kinds, flags) sort as numbers too.
            numbers = true;
            for (int row = 0; row < count && numbers; ++row) {
                const QVariant value = dataCellValue(row, m_sortColumn);
                numbers = value.isNull() || isGridNumber(value);
            }
        }
        if (numbers) {
            // Null becomes NaN and a date its milliseconds since the epoch, so one numeric
            // comparison serves numbers and dates.
            std::vector<double> keys(static_cast<size_t>(count));
            for (int row = 0; row < count; ++row) {
                const QVariant value = sortValue(row, m_sortColumn);
                if (value.isNull())
                    keys[size_t(row)] = std::nan("");
                else if (value.typeId() == QMetaType::QDateTime)
                    keys[size_t(row)] = double(value.toDateTime().toMSecsSinceEpoch());
                else
                    keys[size_t(row)] = value.toDouble();
            }
            sortByNumber(m_sorted, keys, m_sortOrder);
        } else {
            const QCollator &collator = turkishCollator();
            // Collator sort keys are made once per row rather than once per comparison.
            std::vector<QCollatorSortKey> keys;
            keys.reserve(size_t(count));
            for (int row = 0; row < count; ++row)
                keys.push_back(collator.sortKey(dataCellText(row, m_sortColumn)));
            auto less = [&keys](int a, int b) {
                return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
            };
            if (m_sortOrder == Qt::AscendingOrder)
                std::stable_sort(m_sorted.begin(), m_sorted.end(), less);
            else
                std::stable_sort(m_sorted.begin(), m_sorted.end(),
                                 [&less](int a, int b) { return less(b, a); });
        }
    }

    // Without a filter the shown list is the sorted list; m_identity (shown place equals data row)
    // holds only when nothing is sorted either.
    if (!m_filter) {
        m_identity = m_sorted.isEmpty();
        m_shown = m_sorted;
        return;
    }
    m_identity = false;
    m_shown.clear();
    // With a filter, rows are tested in sorted order, so the kept rows stay sorted; m_identity is
    // false even if every row passes.
    for (int i = 0; i < count; ++i) {
        const int row = m_sorted.isEmpty() ? i : m_sorted.at(i);
        if (m_filter(GridRow(this, row)))
            m_shown.append(row);
    }
}

// --- Master and detail -----------------------------------------------------------------

void GridModel::setDetail(GridModel *detail, const QString &masterField, const QString &detailField,
                          const QString &caption)
{
    // Only the previous detail's connections to this model are dropped.
    if (m_detail)
        disconnect(m_detail, nullptr, this, nullptr);
    m_detail = detail;
    m_masterField = masterField;
    m_detailField = detailField;
    m_detailCaption = caption;
    invalidateDetailIndex();
    if (!detail)
        return;
    // The detail index is cleared on the detail's reset, layout and data changes and rebuilt on
    // the next detailRows call.
    auto invalidate = [this] {
        invalidateDetailIndex();
    };
    connect(detail, &QAbstractItemModel::modelReset, this, invalidate);
    connect(detail, &QAbstractItemModel::layoutChanged, this, invalidate);
    connect(detail, &QAbstractItemModel::dataChanged, this, invalidate);
}

void GridModel::invalidateDetailIndex() const
{
    m_detailIndexValid = false;
    m_detailIndex.clear();
}

// The detail's data rows whose key field matches this model's master field in the given row; a
// null master key gives none.
QList<int> GridModel::detailRows(int row) const
{
    if (!m_detail)
        return {};
    const QVariant key = value(row, m_masterField);
    if (key.isNull())
        return {};
    // Built lazily over every data row of the detail in its m_sorted order (data order when that
    // is empty), so each list follows the detail's sort. Keys go through IconMarkerMap::codeOf, so
    // 5 and 5.0 find the same rows; a missing key field leaves the index empty but marked valid.
    if (!m_detailIndexValid) {
        const int keyField = m_detail->fieldIndex(m_detailField);
        const int count = m_detail->dataRowCount();
        for (int i = 0; i < count && keyField >= 0; ++i) {
            const int detailRow = m_detail->m_sorted.isEmpty() ? i : m_detail->m_sorted.at(i);
            const QVariant detailKey = m_detail->dataValue(detailRow, keyField);
            if (!detailKey.isNull())
                m_detailIndex[IconMarkerMap::codeOf(detailKey)].append(detailRow);
        }
        m_detailIndexValid = true;
    }
    return m_detailIndex.value(IconMarkerMap::codeOf(key));
}
