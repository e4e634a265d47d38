#pragma once

#include "procedure.h"

#include "platform/db/resultset.h"

#include <QHash>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace server {

// One running procedure: its parameters and local variables, and the connection it runs on.
// A C++ procedure receives it; an SQL procedure is `run(body)`.
class ProcedureCall
{
public:
    ProcedureCall(sqlite3 *handle, const Procedure &procedure);

    const Procedure &procedure() const { return m_procedure; }
    sqlite3 *handle() const { return m_handle; }

    // A parameter or variable by name (with or without '@', any case); null when unset.
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);

    // Runs one or more SQL statements. '@NAME' (or ':NAME') parameters are bound from the
    // variables; a variable that was never set is an error. A SELECT whose columns are all
    // named "@NAME" assigns its first row to those variables (no row leaves them as they are),
    // like T-SQL's SELECT @X = ...; the rows of the last other statement that has columns are
    // returned. Throws db::DbError naming the procedure.
    db::ResultSet run(const QString &sql);

    // The most rows a result of run() may have (0: no limit, the default): a read-only
    // statement stops there, one row further tells whether the result is truncated().
    void setRowLimit(int rows) { m_rowLimit = rows > 0 ? rows : 0; }
    int rowLimit() const { return m_rowLimit; }

private:
    sqlite3 *m_handle;
    const Procedure &m_procedure;
    int m_rowLimit = 0;
    QHash<QString, QVariant> m_variables; // upper-case names without '@'
};

} // namespace server
