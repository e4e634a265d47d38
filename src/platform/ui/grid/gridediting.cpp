// Editing records of a GridModel through its writer: one record at a time in editing, added
// records after the last row, deletions.

#include "gridmodel.h"

#include "gridrecordwriter.h"
#include "iconmarkers.h"

// The writer is not owned; with none, edits stay in the model and nothing is written or refused.
void GridModel::setRecordWriter(GridRecordWriter *writer)
{
    m_writer = writer;
}

int GridModel::editRow() const
{
    // The record in editing is kept as a data row so it survives sorting; the shown row is worked
    // out on each call, -1 when nothing is in editing.
    return isEditing() ? rowOf(m_editDataRow) : -1;
}

void GridModel::setEditState(EditState state, int dataRow)
{
    const bool changed = state != m_editState;
    m_editState = state;
    // Browse always forgets the row and the saved original; editStateChanged fires only when the
    // state changes, not when only the row does.
    m_editDataRow = state == EditState::Browse ? -1 : dataRow;
    if (state == EditState::Browse)
        m_editOriginal.clear();
    if (changed)
        emit editStateChanged(state);
}

bool GridModel::beginEdit(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    const int dr = dataRow(row);
    // Beginning the record already in editing does nothing more; any other record in editing is
    // posted first, and a refused post leaves it in editing and returns false.
    if (isEditing() && dr == m_editDataRow)
        return true;
    if (!post())
        return false;
    // The whole row is saved before any change so cancel can restore it and post can tell an
    // unchanged row.
    m_editOriginal = m_data.row(dr);
    setEditState(EditState::Edit, dr);
    return true;
}

bool GridModel::editValue(int row, const QString &field, const QVariant &value)
{
    if (fieldIndex(field) < 0 || !beginEdit(row))
        return false;
    return setValue(editRow(), field, value);
}

int GridModel::insertRecord()
{
    if (!post())
        return -1;
    // A refused insert returns -1 after the previous record has already been posted.
    if (m_writer && !m_writer->canInsert())
        return -1;
    const int row = rowCount();
    const int dr = m_data.rowCount();
    beginInsertRows(QModelIndex(), row, row);
    QVariantList values;
    // The new data row holds one null per field and goes at the end of the data.
    values.resize(m_fields.size());
    m_data.appendRow(values);
    // The new data row joins the sorted list when that list is in use, and the shown list unless
    // m_identity is set, so it appears after the last row.
    if (!m_sorted.isEmpty())
        m_sorted.append(dr);
    if (!m_identity)
        m_shown.append(dr);
    invalidateDetailIndex();
    endInsertRows();
    // initRecord runs after endInsertRows and the Insert state, so the hook sees the row in place
    // and in editing.
    setEditState(EditState::Insert, dr);
    if (m_writer)
        m_writer->initRecord(*this, dr);
    return rowOf(dr);
}

bool GridModel::post()
{
    if (!isEditing())
        return true;
    const int dr = m_editDataRow;
    // An edit that changed nothing closes without calling the writer; an insert always goes to the
    // writer, even untouched.
    const bool unchanged = m_editState == EditState::Edit && m_data.row(dr) == m_editOriginal;
    if (!unchanged && m_writer &&
        !m_writer->postRecord(*this, dr, m_editState == EditState::Insert))
        return false;
    setEditState(EditState::Browse, -1);
    const int row = rowOf(dr);
    if (row >= 0 && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void GridModel::cancel()
{
    if (!isEditing())
        return;
    const int dr = m_editDataRow;
    const bool inserted = m_editState == EditState::Insert;
    // The original is copied first because setEditState to Browse clears m_editOriginal.
    const QVariantList original = m_editOriginal;
    setEditState(EditState::Browse, -1);
    const int row = rowOf(dr);
    if (row < 0)
        return;
    // A cancelled insert removes its row entirely; a cancelled edit puts the saved values back
    // field by field.
    if (inserted) {
        dropRow(row);
        return;
    }
    for (int field = 0; field < original.size(); ++field)
        m_data.setValue(dr, field, original.at(field));
    m_pictures.clear();
    invalidateDetailIndex();
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool GridModel::deleteRecord(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    const int dr = dataRow(row);
    // Deleting the record being inserted only cancels it, with no call to the writer; deleting a
    // record in edit drops its changes before the writer deletes it.
    if (isEditing() && dr == m_editDataRow) {
        const bool inserted = m_editState == EditState::Insert;
        cancel();
        if (inserted)
            return true;
    } else if (!post()) {
        return false;
    }
    if (m_writer && !m_writer->deleteRecord(*this, dr))
        return false;
    const int shown = rowOf(dr);
    if (shown >= 0)
        dropRow(shown);
    return true;
}

void GridModel::dropRow(int row)
{
    const int dr = dataRow(row);
    beginRemoveRows(QModelIndex(), row, row);
    {
        // The result set is rebuilt without the row, keeping its columns and its truncated flag.
        db::ResultSet kept(m_data.columns());
        kept.setTruncated(m_data.truncated());
        for (int r = 0; r < m_data.rowCount(); ++r) {
            if (r != dr)
                kept.appendRow(m_data.row(r));
        }
        m_data = kept;
    }
    // Data rows after the removed one move down by one: removing 2 turns [0, 3, 2, 5] into [0, 2,
    // 4].
    const auto renumber = [dr](QList<int> &rows) {
        rows.removeAll(dr);
        for (int &r : rows) {
            if (r > dr)
                --r;
        }
    };
    renumber(m_sorted);
    if (!m_identity)
        renumber(m_shown);
    // The record in editing moves down too when it lies after the removed row, so it still points
    // at the same record.
    if (m_editDataRow > dr)
        --m_editDataRow;
    m_pictures.clear();
    invalidateDetailIndex();
    endRemoveRows();
}

int GridModel::locate(const QString &field, const QVariant &value) const
{
    const int fieldIdx = fieldIndex(field);
    if (fieldIdx < 0)
        return -1;
    // Values are compared by codeOf text without regard to case; the first match in display order
    // wins, and -1 means an unknown field or no match.
    const QString wanted = IconMarkerMap::codeOf(value);
    for (int row = 0; row < rowCount(); ++row) {
        if (IconMarkerMap::codeOf(dataValue(dataRow(row), fieldIdx))
                .compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}
