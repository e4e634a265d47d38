#pragma once

#include "dberror.h"
#include "resultset.h"

#include <QDeadlineTimer>
#include <QString>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The raw handles of QSQLITE objects; nullptr when the object is not a QSQLITE one.
sqlite3 *sqliteHandle(const QSqlDatabase &database);
sqlite3_stmt *sqliteStatement(const QSqlQuery &query);

// The time limit of one command on an embedded connection: the busy timeout (waiting for
// another connection's lock) is set to the command's timeout, and a progress handler
// interrupts the command once the timeout has passed. Ends with the object.
class SqliteCommandScope
{
public:
    SqliteCommandScope(sqlite3 *handle, int timeoutSeconds);
    ~SqliteCommandScope();
    SqliteCommandScope(const SqliteCommandScope &) = delete;
    SqliteCommandScope &operator=(const SqliteCommandScope &) = delete;

    bool timedOut() const { return m_timedOut; }
    int timeoutSeconds() const { return m_timeoutSeconds; }

private:
    static int onProgress(void *scope);

    sqlite3 *m_handle;
    int m_timeoutSeconds;
    QDeadlineTimer m_deadline;
    bool m_timedOut = false;
};

// The first database file of the connection (main or attached) that was moved, renamed or
// deleted since it was opened; empty when all are in place.
QString movedSqliteFile(sqlite3 *handle);

// A failed command as DbError: Timeout when the command ran past its time or waited past it
// for a lock, LostConnection when a file cannot be reached, General otherwise. The text is
// SQLite's own, with an explanation in front for the first two kinds.
DbError sqliteCommandError(sqlite3 *handle, const QSqlError &error,
                           const SqliteCommandScope *scope);

// The same for an error the embedded host threw while the scope was active.
DbError sqliteHostError(sqlite3 *handle, const DbError &error, const SqliteCommandScope &scope);

// Reads every row of an executed QSQLITE query. Columns declared DATETIME, DATE,
// SMALLDATETIME or DATETIME2, and computed columns holding exactly date text, come back as
// QDateTime. Throws DbError when reading fails half-way (never a silently short result); scope,
// when given, tells a timeout apart. With maxRows > 0 at most that many rows are read and the
// result is marked truncated when there was another one. The embedded host may use it to
// build its procedures' results.
ResultSet readSqliteResult(QSqlQuery &query, const SqliteCommandScope *scope = nullptr,
                           int maxRows = 0);

} // namespace db
