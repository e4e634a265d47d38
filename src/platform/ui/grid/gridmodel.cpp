/*
 * Serves a db::ResultSet to views through a list of column specs, formatting a cell only when a
 * view asks for one of its roles. Columns map to result fields by case-insensitive name through
 * m_fieldLookup and m_columnField, which are rebuilt whenever columns or data are replaced;
 * unbound columns get their value from the spec's value function. Shown rows are translated to
 * data rows through dataRow, which is the identity unless an order or filter fills m_shown, so
 * caches and stored values are keyed by data row. Picture thumbnails are kept in a size-bounded
 * cache that is cleared whenever columns or data change.
 */
#include "gridmodel.h"

#include "gridvalues.h"

#include <QFont>
#include <QImage>

namespace {

// Cache cost is counted in kilobytes, so this caps the thumbnails at 64 MB.
constexpr int pictureCacheKb = 64 * 1024;

// Packs a data row and a column into one key: data row 3, column 2 gives 3 × 65536 + 2 = 196610.
// Keying by data row, not shown row, keeps entries valid across sorting and filtering.
quint64 pictureKey(int dataRow, int column)
{
    return (quint64(dataRow) << 16) | quint64(column);
}

} // namespace

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_pictures.setMaxCost(pictureCacheKb);
}

GridModel::~GridModel() = default;

// --- Columns ---------------------------------------------------------------------------

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    // Numeric columns get a compiled number format and others a default DisplayFormat, so
    // m_formats stays index-aligned with m_columns.
    beginResetModel();
    m_columns = columns;
    m_formats.clear();
    for (const GridColumn &column : m_columns)
        m_formats.append(column.isNumeric() ? DisplayFormat(column.format) : DisplayFormat());
    // A sort column past the new column count is dropped, so the model is left unsorted.
    if (m_sortColumn >= m_columns.size())
        m_sortColumn = -1;
    // Fields are bound before the order is rebuilt, and both happen inside the reset so views
    // query nothing in between.
    bindColumns();
    m_pictures.clear();
    rebuildOrder();
    endResetModel();
    // Sent after the reset so views can apply widths and visibility to the new columns.
    emit columnsChanged();
}

int GridModel::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void GridModel::updateColumn(int column, const GridColumn &spec)
{
    // Changes one column without a reset: format and binding are recomputed for that index alone,
    // and pictures are dropped because the field or picture size may differ. column must be a
    // valid index, since at() and operator[] are used directly.
    const bool visibilityChanged = m_columns.at(column).visible != spec.visible;
    m_columns[column] = spec;
    m_formats[column] = spec.isNumeric() ? DisplayFormat(spec.format) : DisplayFormat();
    m_columnField[column] = spec.field.isEmpty() ? -1 : fieldIndex(spec.field);
    m_pictures.clear();
    emit headerDataChanged(Qt::Horizontal, column, column);
    // Guarded because with no rows index(rowCount() - 1, column) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    // Visibility is signalled only when it actually changed.
    if (visibilityChanged)
        emit columnVisibilityChanged(column, spec.visible);
}

void GridModel::setColumnVisible(int column, bool visible)
{
    // Only visibility changes here, so no data or header signal is sent.
    if (m_columns.at(column).visible == visible)
        return;
    m_columns[column].visible = visible;
    emit columnVisibilityChanged(column, visible);
}

void GridModel::setColumnCaption(int column, const QString &caption)
{
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Rebuilt in column order so m_columnField.at(i) is column i's field index, or -1 for a computed
// column.
void GridModel::bindColumns()
{
    m_columnField.clear();
    for (const GridColumn &column : m_columns)
        m_columnField.append(column.field.isEmpty() ? -1 : fieldIndex(column.field));
}

// --- Data ------------------------------------------------------------------------------

void GridModel::setResultSet(const db::ResultSet &result)
{
    beginResetModel();
    m_fields = result.columns();
    m_fieldLookup.clear();
    // Walking backwards lets the first of duplicate names win: with fields ID, Name, id the key
    // "id" maps to 0.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i)
        m_fieldLookup.insert(m_fields.at(i).toLower(), i);
    m_data = result;
    m_truncated = result.truncated();
    bindColumns();
    m_pictures.clear();
    rebuildOrder();
    // Any edit in progress belonged to the old data, so the edit state is reset; the signal comes
    // after the reset and only if something was being edited.
    const bool wasEditing = isEditing();
    m_editState = EditState::Browse;
    m_editDataRow = -1;
    m_editOriginal.clear();
    endResetModel();
    if (wasEditing)
        emit editStateChanged(m_editState);
}

void GridModel::clear()
{
    // Keeps the current field names but no rows, so column bindings still resolve.
    setResultSet(db::ResultSet(m_fields));
}

db::ResultSet GridModel::resultSet() const
{
    // The stored copy is given the current field list and truncated flag before it is returned.
    db::ResultSet result = m_data;
    result.setColumns(m_fields);
    result.setTruncated(m_truncated);
    return result;
}

int GridModel::fieldIndex(const QString &field) const
{
    // Case-insensitive through the lower-cased lookup; -1 for an unknown name.
    return m_fieldLookup.value(field.toLower(), -1);
}

QVariant GridModel::dataValue(int dataRow, int fieldIndex) const
{
    return m_data.valueOr(dataRow, fieldIndex);
}

int GridModel::dataRow(int row) const
{
    // Unsorted and unfiltered, the shown row is the data row; otherwise it is looked up in
    // m_shown, which row must index.
    return m_identity ? row : m_shown.at(row);
}

int GridModel::rowOf(int dataRow) const
{
    // In identity mode an out-of-range data row gives -1; otherwise indexOf gives -1 for a
    // filtered-out row.
    if (m_identity)
        return dataRow >= 0 && dataRow < m_data.rowCount() ? dataRow : -1;
    return int(m_shown.indexOf(dataRow));
}

QVariant GridModel::value(int row, const QString &field) const
{
    return dataValue(dataRow(row), fieldIndex(field));
}

bool GridModel::setValue(int row, const QString &field, const QVariant &value)
{
    const int fieldIdx = fieldIndex(field);
    // Unknown fields and rows outside the shown range are refused before translating to a data
    // row.
    if (fieldIdx < 0 || row < 0 || row >= rowCount())
        return false;
    const int dr = dataRow(row);
    storeValue(dr, fieldIdx, value);
    // Every column bound to this field loses its cached picture for the row and is repainted
    // there; computed columns get no signal from here.
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columnField.at(column) == fieldIdx) {
            m_pictures.remove(pictureKey(dr, column));
            emit dataChanged(index(row, column), index(row, column));
        }
    }
    return true;
}

void GridModel::storeValue(int dataRow, int fieldIndex, const QVariant &value)
{
    m_data.setValue(dataRow, fieldIndex, value);
}

QVariant GridModel::dataCellValue(int dataRow, int column) const
{
    // A bound field wins; otherwise the column's value function is called with the row. A column
    // with neither yields a null variant.
    const int fieldIdx = m_columnField.at(column);
    if (fieldIdx >= 0)
        return dataValue(dataRow, fieldIdx);
    const GridColumn &spec = m_columns.at(column);
    return spec.value ? spec.value(GridRow(this, dataRow)) : QVariant();
}

QVariant GridModel::cellValue(int row, int column) const
{
    return dataCellValue(dataRow(row), column);
}

QString GridModel::dataCellText(int dataRow, int column) const
{
    const GridColumn &spec = m_columns.at(column);
    const QVariant value = dataCellValue(dataRow, column);
    // A null value shows as empty text in every kind.
    if (value.isNull())
        return QString();
    switch (spec.kind) {
    case ColumnKind::Number:
    case ColumnKind::Money: {
        // A blank string in a number column shows empty; other text that won't convert to a number
        // is shown as it stands.
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QString();
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? m_formats.at(column).format(number) : value.toString();
    }
    case ColumnKind::Date:
    case ColumnKind::DateTime: {
        const QDateTime dateTime = gridDateTime(value);
        // A value that is not a valid date falls back to plain text.
        return dateTime.isValid() ? dateTime.toString(spec.dateFormat()) : gridPlainText(value);
    }
    case ColumnKind::IconMarker: {
        // Marker text needs both the markerText flag and a marker map; a value with no marker
        // shows nothing.
        if (!spec.markerText || !spec.markers)
            return QString();
        const IconMarkerMap::Marker *marker = spec.markers->find(value);
        return marker ? marker->text : QString();
    }
    case ColumnKind::CheckBox:
    // These kinds show a check box or an image instead of text.
    case ColumnKind::Picture:
        return QString();
    case ColumnKind::Text:
        // A text column with choices shows the choice's text for the stored value.
        if (!spec.choices.isEmpty())
            return spec.choiceText(value);
        break;
    }
    return gridPlainText(value);
}

QString GridModel::displayText(int row, int column) const
{
    return dataCellText(dataRow(row), column);
}

QString GridModel::hint(int row, int column) const
{
    const GridColumn &spec = m_columns.at(column);
    const int dr = dataRow(row);
    // The column's own hint function takes priority over the marker's hint.
    if (spec.hint)
        return spec.hint(GridRow(this, dr));
    if (spec.kind == ColumnKind::IconMarker && spec.markers) {
        if (const IconMarkerMap::Marker *marker = spec.markers->find(dataCellValue(dr, column)))
            return marker->hint;
    }
    return QString();
}

CellStyle GridModel::cellStyle(int row, int column) const
{
    const GridColumn &spec = m_columns.at(column);
    CellStyle style;
    // Alternating colours follow the shown row, so the banding stays regular after sorting or
    // filtering.
    style.background = row % 2 == 0 ? m_colors.firstRow : m_colors.nextRow;
    style.foreground = m_colors.text;
    if (spec.background.isValid())
        style.background = spec.background;
    style.bold = spec.bold;
    // The row hook runs before the cell hook, so the cell hook can override it; the GridRow is
    // built only when some hook is set.
    if (m_rowStyle || m_cellStyle) {
        const GridRow gridRow(this, dataRow(row));
        if (m_rowStyle)
            m_rowStyle(gridRow, style);
        if (m_cellStyle)
            m_cellStyle(gridRow, spec, style);
    }
    return style;
}

QPixmap GridModel::picture(int row, int column) const
{
    const GridColumn &spec = m_columns.at(column);
    const int dr = dataRow(row);
    const quint64 key = pictureKey(dr, column);
    // Cached by data row and column, so a picture is decoded once until the cache is cleared.
    if (const QPixmap *cached = m_pictures.object(key))
        return *cached;

    const QVariant value = dataCellValue(dr, column);
    QImage image;
    // Accepts encoded bytes, a QImage or a QPixmap; any other type leaves the image null.
    if (value.typeId() == QMetaType::QByteArray)
        image = QImage::fromData(value.toByteArray());
    else if (value.typeId() == QMetaType::QImage)
        image = value.value<QImage>();
    else if (value.typeId() == QMetaType::QPixmap)
        image = value.value<QPixmap>().toImage();
    // The cache cost is the thumbnail's size in kilobytes at four bytes per pixel, at least 1: a
    // 64 × 48 thumbnail costs 64 × 48 × 4 / 1024 = 12.
    QPixmap thumbnail;
    if (!image.isNull()) {
        thumbnail = QPixmap::fromImage(
            image.scaled(spec.pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Empty results are cached too: a broken picture is not decoded again on every paint.
    m_pictures.insert(key, new QPixmap(thumbnail),
                      qMax(1, thumbnail.width() * thumbnail.height() * 4 / 1024));
    return thumbnail;
}

// --- Styles ----------------------------------------------------------------------------

void GridModel::setColors(const GridColors &colors)
{
    m_colors = colors;
    // qMax keeps the header range at 0..0 when there are no columns; every cell is signalled
    // because the colours apply to all of them.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
    // Skipped when either dimension is empty, where index() would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::setRowStyle(RowStyleHook hook)
{
    m_rowStyle = std::move(hook);
}

void GridModel::setCellStyle(CellStyleHook hook)
{
    m_cellStyle = std::move(hook);
}

// --- QAbstractItemModel ----------------------------------------------------------------

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Flat table: only the invisible root has rows, and it counts shown rows, not data rows.
    return m_identity ? m_data.rowCount() : int(m_shown.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model are refused.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const GridColumn &spec = m_columns.at(column);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, column);
    case Qt::EditRole:
        return cellValue(row, column);
    case RawValueRole:
        return sortValue(dataRow(row), column);
    case Qt::TextAlignmentRole:
        return int(spec.effectiveAlignment());
    case Qt::ToolTipRole: {
        const QString text = hint(row, column);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::DecorationRole:
        if (spec.kind == ColumnKind::IconMarker && spec.markers) {
            if (const IconMarkerMap::Marker *marker = spec.markers->find(cellValue(row, column)))
                return marker->icon;
        } else if (spec.kind == ColumnKind::Picture) {
            const QPixmap pixmap = picture(row, column);
            return pixmap.isNull() ? QVariant() : QVariant(pixmap);
        }
        return QVariant();
    case Qt::CheckStateRole:
        if (spec.kind != ColumnKind::CheckBox)
            return QVariant();
        // The stored value is read through the column's isChecked.
        return spec.isChecked(cellValue(row, column)) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        return cellStyle(row, column).background;
    case Qt::ForegroundRole:
        return cellStyle(row, column).foreground;
    case Qt::FontRole:
        // Only a bold style yields a font; otherwise the view's own font is used.
        if (cellStyle(row, column).bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &spec = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return spec.caption;
    case Qt::ToolTipRole:
        // The header tooltip falls back to the caption.
        return spec.headerHint.isEmpty() ? spec.caption : spec.headerHint;
    case ColumnNameRole:
        return spec.name;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter | Qt::TextWordWrap);
    case Qt::ForegroundRole:
        return m_colors.headerText;
    default:
        return QVariant();
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const GridColumn &spec = m_columns.at(index.column());
    const bool bound = m_columnField.at(index.column()) >= 0;
    // Only bound columns can be edited, since an edit must store into a field; check boxes become
    // user-checkable instead of editable.
    if (spec.editable && bound)
        result |= spec.kind == ColumnKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this)
        return false;
    const GridColumn &spec = m_columns.at(index.column());
    const int fieldIdx = m_columnField.at(index.column());
    if (!spec.editable || fieldIdx < 0)
        return false;
    const bool check = spec.kind == ColumnKind::CheckBox;
    // Check boxes are written through CheckStateRole and other cells through EditRole; any other
    // role is refused.
    if (role != (check ? Qt::CheckStateRole : Qt::EditRole))
        return false;
    // A writer's grid edits one record at a time; a value given back unchanged starts nothing.
    if (m_writer) {
        const QVariant stored = this->value(index.row(), m_fields.at(fieldIdx));
        // Unchanged text returns true without starting an edit, while check boxes always go on; if
        // the row can't be put into editing, nothing is stored.
        if (!check && stored == value)
            return true;
        if (!beginEdit(index.row()))
            return false;
    }
    if (check) {
        // The check state selects the column's checkedValue or uncheckedValue, and that is what is
        // stored and signalled: ticking stores checkedValue.
        const bool checked = value.toInt() == Qt::Checked;
        const QVariant stored = checked ? spec.checkedValue : spec.uncheckedValue;
        setValue(index.row(), m_fields.at(fieldIdx), stored);
        emit checkToggled(index, stored);
        return true;
    }
    // setValue stores the value, drops the cached picture and sends dataChanged; cellEdited
    // follows, so listeners already see the new value.
    setValue(index.row(), m_fields.at(fieldIdx), value);
    emit cellEdited(index, value);
    return true;
}
