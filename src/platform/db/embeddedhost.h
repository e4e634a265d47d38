#pragma once

#include "procparam.h"
#include "resultset.h"

#include <QString>

class QSqlDatabase;

namespace db {

struct ConnectionSettings;

// What the embedded database offers beyond plain SQL: its functions and its procedures.
// The stand-in in server/ implements it and installs itself at program start; the data layer
// is its only caller.
class EmbeddedHost
{
public:
    virtual ~EmbeddedHost() = default;

    // Called once on every new embedded connection, after it is open: pragmas (WAL, busy
    // timeout, foreign keys), the server functions, the ERP file attached.
    virtual void prepareConnection(QSqlDatabase &database, const ConnectionSettings &settings) = 0;

    virtual bool hasProcedure(const QString &name) const = 0; // case-insensitive

    // Runs one procedure as one unit (all or nothing, also inside an open client transaction).
    // Arguments are positional (empty names, "EXEC name a, b") or named ("@NAME", any order).
    // Output values are written back into args. Returns the procedure's result set (no columns
    // when it returns none). Throws DbError for an unknown procedure, a wrong argument or a
    // failure inside the procedure.
    virtual ResultSet callProcedure(QSqlDatabase &database, const QString &name,
                                    ProcParams &args) = 0;
};

// The host used by every embedded connection; set once at program or test start.
void setEmbeddedHost(EmbeddedHost *host);
EmbeddedHost *embeddedHost();

// The most rows the result of the procedure being called may have (0: no limit). The data
// layer sets it around a limited list call (Connection::queryList); the host stops reading the
// result there, reads one row further to know whether there was more, and marks it truncated.
int requestedRowLimit();

class RowLimitScope
{
public:
    explicit RowLimitScope(int rows);
    ~RowLimitScope();
    RowLimitScope(const RowLimitScope &) = delete;
    RowLimitScope &operator=(const RowLimitScope &) = delete;

private:
    int m_previous;
};

} // namespace db
