#pragma once

#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// A fully read query result: column names and rows of values. Column names are matched
// without regard to case. Nothing stays open on the connection once a ResultSet exists.
//
// Rows are kept compactly, each as one run of bytes (a type tag and the value: numbers in their
// own width, texts of Latin-1 letters one byte a letter), and turned back into QVariants when
// read, with the type they were stored with. Copies share the rows until one of them changes.
class ResultSet
{
public:
    ResultSet();
    explicit ResultSet(const QStringList &columns);
    ResultSet(const ResultSet &other);
    ResultSet(ResultSet &&other) noexcept;
    ResultSet &operator=(const ResultSet &other);
    ResultSet &operator=(ResultSet &&other) noexcept;
    ~ResultSet();

    const QStringList &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }

    // Index of a column, matched case-insensitively; -1 when there is none.
    int columnIndex(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    QVariantList row(int row) const;
    QList<QVariantList> rows() const; // every row as values: for small results
    QVariant value(int row, int column) const;
    // Throws db::DbError when the column does not exist (a misspelt name is a fault, not data).
    QVariant value(int row, const QString &column) const;
    // The value, or an invalid one where the row or the value does not exist.
    QVariant valueOr(int row, int column) const;

    void setColumns(const QStringList &columns);
    void appendRow(const QVariantList &values);
    // Replaces one stored value (a tick written back, a cell the program edits); a row shorter
    // than the column grows to it.
    void setValue(int row, int column, const QVariant &value);
    void reserve(int rows);
    // Drops the rows after the first `rows` (the truncated() mark is left as it is).
    void keepFirstRows(int rows);

    // Appends a row value by value, without a QVariant for each (readers of long results):
    // beginRow(), one add call per column, endRow(). What is stored is what appendRow() stores
    // for the same values.
    void beginRow();
    void addNull() { addValue(QVariant()); }
    void addInteger(qint64 value);                     // as QVariant(qlonglong)
    void addReal(double value);                        // as QVariant(double)
    void addUtf8Text(const char *text, qsizetype size); // as QVariant(QString::fromUtf8())
    void addValue(const QVariant &value);
    void endRow();

    // True when the query had more rows than the reader was allowed to read: the rows here
    // are the first ones, in the query's order (see Connection::queryList).
    bool truncated() const { return m_truncated; }
    void setTruncated(bool truncated) { m_truncated = truncated; }

    // Bytes the rows take (for measurements).
    qsizetype storageBytes() const;

private:
    struct Rows;
    void checkRow(int row) const;

    QStringList m_columns;
    QSharedDataPointer<Rows> m_rows;
    bool m_truncated = false;
};

} // namespace db
