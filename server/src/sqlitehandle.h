#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
class QSqlDatabase;

namespace db {
class ResultSet;
}

namespace server {

// The sqlite3 handle under an open QSQLITE connection; throws db::DbError when there is none.
sqlite3 *sqliteHandle(const QSqlDatabase &database);

// Runs statements without parameters or results; throws db::DbError with the SQLite text.
void execSql(sqlite3 *handle, const QString &sql);
// The first column of the first row of a query without parameters (null when no row).
QVariant queryValue(sqlite3 *handle, const QString &sql);

// Binds one value in the stored forms of the embedded engine (dates as 'yyyy-MM-dd HH:mm:ss',
// booleans as 0/1, bytes as blobs). Returns the SQLite result code.
int bindValue(sqlite3_stmt *statement, int index, const QVariant &value);
// One column of the current row: integers as qlonglong, reals as double, text as QString (or
// QDateTime for date columns and for untyped columns holding a date text), blobs as QByteArray,
// NULL as a null QVariant.
QVariant columnValue(sqlite3_stmt *statement, int column);
// Appends the current row to `rows` as columnValue() reads each column, without a QVariant for
// most values.
void appendRow(db::ResultSet &rows, sqlite3_stmt *statement, int columns);

// A prepared statement finalized on scope exit.
class Statement
{
public:
    Statement(sqlite3 *handle, const QString &sql); // throws db::DbError
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_statement; }
    void bind(int index, const QVariant &value);
    bool step(); // true while a row is ready; throws db::DbError
    void reset();

private:
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace server
