#pragma once

#include "connectionsettings.h"
#include "procparam.h"
#include "resultset.h"

#include <QString>

#include <memory>

namespace db {

// One database connection (dbSirket or dbNetsis) on either engine. Every call either
// returns a complete result or throws DbError; no cursor stays open. Statements keep the
// T-SQL text with ":NAME" parameters; on the embedded engine they pass through the T-SQL
// adapter first. Not thread-safe: a worker thread opens its own Connection.
class Connection
{
public:
    explicit Connection(const ConnectionSettings &settings, const QString &name = QString());
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionSettings &settings() const;
    void setSettings(const ConnectionSettings &settings); // takes effect on the next open()

    void open(); // throws DbError (kind LostConnection when the server or file is unreachable)
    void close();
    bool isOpen() const;

    // Seconds a command may run; 5 by default. A call's own timeout (> 0) overrides it.
    void setDefaultTimeout(int seconds);
    int defaultTimeout() const;

    // A statement that returns rows: SELECT, or "EXEC ap_X :A,:B" (also "exec", the call
    // without EXEC, and literal arguments such as 'L').
    ResultSet query(const QString &sql, const Params &params = {}, int timeoutSeconds = 0);
    // The same for a list a user browses: at most settings().listRowLimit rows are read (the
    // first ones, in the statement's order); when there were more, the reading stops there,
    // the statement is closed and the result says truncated(). The limit applies at once.
    ResultSet queryList(const QString &sql, const Params &params = {}, int timeoutSeconds = 0);
    // A statement without rows; returns the number of rows affected (-1 when unknown).
    int execute(const QString &sql, const Params &params = {}, int timeoutSeconds = 0);
    // A procedure called as a procedure object with "@" parameters; output values are written
    // back into params, to be read after the returned rows.
    ResultSet callProcedure(const QString &name, ProcParams &params, int timeoutSeconds = 0);

    // "Begun unless one is open".
    void beginTransaction();
    // Saves the open transaction. When the engine refuses, the transaction is rolled back as
    // rollback() does and DbError is thrown: nothing of it was saved. The error is of kind
    // LostConnection when the connection had to be closed and could not be opened again.
    void commit();
    // Ends the open transaction without saving it; does nothing when none is open. Never
    // throws, so it may run while an exception unwinds. When the engine refuses the rollback
    // the connection is closed, which ends the transaction in SQLite, and opened again (an ODBC
    // link, which its driver will not close inside a transaction, is first rolled back on its
    // handle); a connection that does not open again stays closed, and its next call reports a
    // lost connection. False when the rollback itself failed.
    bool rollback() noexcept;
    bool inTransaction() const;

    // Tests: the next `commits` commit calls and the next `rollbacks` rollback calls fail as
    // if the engine had refused them, leaving the transaction open (the link stays up).
    void failTransactionEndsForTesting(int commits, int rollbacks);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace db
