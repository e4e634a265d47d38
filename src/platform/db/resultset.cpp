#include "resultset.h"

#include "dberror.h"

namespace db {

ResultSet::ResultSet(const QStringList &columns)
{
    setColumns(columns);
}

int ResultSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ResultSet::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size()) {
        throw DbError(QStringLiteral("Sonuçta %1. satır yok (%2 satır var).")
                          .arg(row + 1)
                          .arg(m_rows.size()));
    }
    const QVariantList &values = m_rows.at(row);
    if (column < 0 || column >= values.size()) {
        throw DbError(QStringLiteral("Sonuçta %1. alan yok (%2 alan var).")
                          .arg(column + 1)
                          .arg(values.size()));
    }
    return values.at(column);
}

QVariant ResultSet::value(int row, const QString &column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("Sonuçta '%1' alanı yok.").arg(column));
    return value(row, index);
}

void ResultSet::setColumns(const QStringList &columns)
{
    m_columns = columns;
}

void ResultSet::appendRow(const QVariantList &values)
{
    m_rows.append(values);
}

} // namespace db
