#pragma once

#include "displayformat.h"
#include "gridcolumn.h"
#include "gridstyle.h"

#include "platform/db/resultset.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>

#include <functional>

class GridRecordWriter;

// The model of every data grid: a result set shown through column specs. Values are formatted
// when a cell is painted, not before, so a new result of any size is shown at once; sorting
// and filtering reorder row numbers only. Rows of the model ("rows") are the rows as shown;
// rows of the result set ("data rows") stay put whatever the order.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        ColumnNameRole = Qt::UserRole,   // header: the column's component name
        RawValueRole = Qt::UserRole + 1, // cells: the value to sort by (numbers as numbers)
    };

    using RowStyleHook = std::function<void(const GridRow &row, CellStyle &style)>;
    using CellStyleHook =
        std::function<void(const GridRow &row, const GridColumn &column, CellStyle &style)>;
    using RowFilter = std::function<bool(const GridRow &row)>;

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // --- Columns -------------------------------------------------------------------------
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    const GridColumn &column(int column) const { return m_columns.at(column); }
    // By component name, without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
    // Replaces one column's description (a new caption, format, field or kind) in place.
    void updateColumn(int column, const GridColumn &spec);
    void setColumnVisible(int column, bool visible);
    void setColumnCaption(int column, const QString &caption);

    // --- Data ----------------------------------------------------------------------------
    void setResultSet(const db::ResultSet &result);
    void clear();
    // The result set as it is now, ticks and edits included.
    db::ResultSet resultSet() const;
    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const;
    int dataRowCount() const { return m_data.rowCount(); }
    // The result held only the first rows of a longer list (db::ResultSet::truncated()).
    bool resultTruncated() const { return m_truncated; }
    QVariant dataValue(int dataRow, int fieldIndex) const;

    int dataRow(int row) const;
    int rowOf(int dataRow) const; // -1 when the data row is filtered out
    GridRow row(int row) const { return GridRow(this, dataRow(row)); }
    QVariant value(int row, const QString &field) const;
    // Changes a stored value (a tick written back, a cell edited by the program).
    bool setValue(int row, const QString &field, const QVariant &value);

    // The column's value in a row: the bound field's, else the column's computed value.
    QVariant cellValue(int row, int column) const;
    QString displayText(int row, int column) const;
    // The same by data row (detail rows, exports).
    QVariant dataCellValue(int dataRow, int column) const;
    QString dataCellText(int dataRow, int column) const;
    QString hint(int row, int column) const;
    CellStyle cellStyle(int row, int column) const;
    QPixmap picture(int row, int column) const;
    const DisplayFormat &displayFormat(int column) const { return m_formats.at(column); }

    // --- Styles --------------------------------------------------------------------------
    void setColors(const GridColors &colors);
    const GridColors &colors() const { return m_colors; }
    void setRowStyle(RowStyleHook hook);
    void setCellStyle(CellStyleHook hook);

    // --- Order ---------------------------------------------------------------------------
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setRowFilter(RowFilter filter); // an empty filter shows every row

    // --- Editing through a writer ----------------------------------------------------------
    // One record at a time is being edited or inserted; rows of an unsorted model stay where
    // they are while it is (an added record is shown last).
    enum class EditState { Browse, Edit, Insert };
    Q_ENUM(EditState)

    void setRecordWriter(GridRecordWriter *writer); // not owned; none: edits stay in the model
    GridRecordWriter *recordWriter() const { return m_writer; }
    EditState editState() const { return m_editState; }
    bool isEditing() const { return m_editState != EditState::Browse; }
    // The shown row of the record being edited or inserted; -1 when browsing.
    int editRow() const;
    // Puts a row into editing (the record being edited before is written first); false when
    // that record could not be written.
    bool beginEdit(int row);
    // A change of one field as a user makes it: the row is put into editing first.
    bool editValue(int row, const QString &field, const QVariant &value);
    // Adds an empty record after the last row, in insert state; its shown row, -1 when the
    // record being edited could not be written or the writer refused a new one.
    int insertRecord();
    // Writes the record being edited; true when it was written or nothing was being edited.
    bool post();
    // Gives up the edits: an added record goes, an edited one gets its values back.
    void cancel();
    // Deletes a row's record through the writer (an added, unsaved one is just given up);
    // true when it went.
    bool deleteRecord(int row);
    // The shown row of the first record whose field equals the value (text compared without
    // regard to case); -1 when none has it.
    int locate(const QString &field, const QVariant &value) const;

    // --- Master and detail ---------------------------------------------------------------
    // The rows of `detail` whose detailField equals this model's masterField belong to a row.
    void setDetail(GridModel *detail, const QString &masterField, const QString &detailField,
                   const QString &caption = QString());
    GridModel *detailModel() const { return m_detail; }
    const QString &detailCaption() const { return m_detailCaption; }
    // The detail's data rows of one row, in the detail's sort order.
    QList<int> detailRows(int row) const;

    // --- QAbstractItemModel --------------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A user ticked or cleared an editable check box; the new stored value is in the model.
    void checkToggled(const QModelIndex &index, const QVariant &value);
    // A user edited an editable cell.
    void cellEdited(const QModelIndex &index, const QVariant &value);
    void columnVisibilityChanged(int column, bool visible);
    // The columns were replaced (setColumns): views apply widths and visibility again.
    void columnsChanged();
    // A record started or stopped being edited or inserted.
    void editStateChanged(GridModel::EditState state);

private:
    QVariant sortValue(int dataRow, int column) const;
    void bindColumns();
    void rebuildOrder();
    void reorder(); // rebuildOrder inside a layout change, keeping persistent indexes
    void storeValue(int dataRow, int fieldIndex, const QVariant &value);
    void invalidateDetailIndex() const;
    void dropRow(int row);
    void setEditState(EditState state, int dataRow);

    QList<GridColumn> m_columns;
    QList<int> m_columnField;       // field index of each column, -1 unbound
    QList<DisplayFormat> m_formats; // compiled number formats of each column
    QStringList m_fields;
    QHash<QString, int> m_fieldLookup; // lower-case field name -> index
    db::ResultSet m_data;
    QList<int> m_sorted; // every data row in sort order; empty: the result's own order
    QList<int> m_shown;  // the data rows shown, in order, unless m_identity
    bool m_identity = true;
    bool m_truncated = false;
    GridColors m_colors;
    RowStyleHook m_rowStyle;
    CellStyleHook m_cellStyle;
    RowFilter m_filter;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

    GridRecordWriter *m_writer = nullptr;
    EditState m_editState = EditState::Browse;
    int m_editDataRow = -1;
    QVariantList m_editOriginal; // the values to go back to when an edit is given up

    QPointer<GridModel> m_detail;
    QString m_masterField;
    QString m_detailField;
    QString m_detailCaption;
    mutable QHash<QString, QList<int>> m_detailIndex;
    mutable bool m_detailIndexValid = false;

    mutable QCache<quint64, QPixmap> m_pictures;
};
