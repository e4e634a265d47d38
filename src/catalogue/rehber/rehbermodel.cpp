/*
 * Serves a ResultSet as a read-only table whose columns follow the definition's fields. setRows
 * maps each field to its result column once, and data reads cells through that map. Doubles are
 * shown with two decimals in the current locale, and numbers are right-aligned.
 */
#include "rehbermodel.h"

#include <QLocale>

RehberModel::RehberModel(const RehberTanim &tanim, QObject *parent)
    : QAbstractTableModel(parent)
    , m_tanim(tanim)
{}

void RehberModel::setRows(db::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The map is rebuilt for every result because columns can come back in any order. Building it
    // between beginResetModel and endResetModel keeps views from reading a half-built map.
    m_kolonlar.clear();
    for (const RehberAlan &alan : m_tanim.alanlar)
        m_kolonlar << m_rows.columnIndex(alan.alan);
    endResetModel();
}

int RehberModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RehberModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tanim.alanlar.size());
}

QVariant RehberModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_kolonlar.size())
        return {};
    const int kolon = m_kolonlar.at(index.column());
    if (kolon < 0)
        return {};
    const QVariant value = m_rows.value(index.row(), kolon);
    switch (role) {
    case Qt::DisplayRole:
        // In an English locale 1234.5 shows as "1,234.50"; other types show through toString.
        if (value.typeId() == QMetaType::Double)
            return QLocale().toString(value.toDouble(), 'f', 2);
        return value.toString();
    case Qt::EditRole:
        // The edit role gives the unformatted value, so a caller gets the number itself and not
        // its display text.
        return value;
    case Qt::TextAlignmentRole:
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
            || value.typeId() == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RehberModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the field list fall back to the base class; within the
    // fields only the display role has a caption.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_tanim.alanlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_tanim.alanlar.at(section).baslik;
    return {};
}
