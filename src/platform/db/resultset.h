#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// A fully read query result: column names and rows of values. Column names are matched
// without regard to case. Nothing stays open on the connection once a ResultSet exists.
class ResultSet
{
public:
    ResultSet() = default;
    explicit ResultSet(const QStringList &columns);

    const QStringList &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Index of a column, matched case-insensitively; -1 when there is none.
    int columnIndex(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    const QVariantList &row(int row) const { return m_rows.at(row); }
    const QList<QVariantList> &rows() const { return m_rows; }
    QVariant value(int row, int column) const;
    // Throws db::DbError when the column does not exist (a misspelt name is a fault, not data).
    QVariant value(int row, const QString &column) const;

    void setColumns(const QStringList &columns);
    void appendRow(const QVariantList &values);
    void reserve(int rows) { m_rows.reserve(rows); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

} // namespace db
