#pragma once

#include "dberror.h"
#include "procparam.h"

#include <QList>
#include <QString>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace db {

// Sets the ODBC statement attribute SQL_ATTR_QUERY_TIMEOUT of a prepared QODBC query (QODBC has
// no API for it; the statement handle is reached through QSqlResult::handle()). Returns false
// when the handle is not reachable or the driver refuses; the query then runs without a limit.
bool setOdbcQueryTimeout(QSqlQuery &query, int seconds);

// Rolls back the open transaction of a QODBC connection straight on its connection handle
// (SQLEndTran). ODBC drivers refuse to disconnect while a transaction is open, so a link whose
// rollback was refused must end it here before it can be closed. False when the handle is not
// reachable or the driver refuses again.
bool rollbackOdbcLink(const QSqlDatabase &database);

// The SQLSTATE of the first diagnostic record on the query's statement handle; empty if none.
QString odbcSqlState(const QSqlQuery &query);

// A failed ODBC command or open as DbError: Timeout for the timeout states (HYT00, HYT01),
// LostConnection for the connection states (08xxx) and the lost-connection texts, General
// otherwise. The text is the driver's, with the SQLSTATE appended when known.
DbError odbcError(const QSqlError &error, const QString &sqlState = QString());

// The batch that calls a procedure object on SQL Server and returns its outputs after its rows:
//   SET NOCOUNT ON; DECLARE @o1 FLOAT; EXEC [name] @A = ?, @B = @o1 OUTPUT;
//   SELECT 1 AS [orvendo_outputs], @o1 AS [B];
// Unset parameters are left out so that the procedure's default applies; an in/out parameter
// starts from its bound value. Throws DbError for a name that is not a plain identifier or an
// output type it cannot declare.
struct OdbcProcedureBatch
{
    QString text;
    QList<int> inputs;  // index into the parameters for each '?', in order
    QList<int> outputs; // index into the parameters for each output column after the marker
};
OdbcProcedureBatch odbcProcedureBatch(const QString &name, const ProcParams &params);

// Name of the marker column of the outputs row.
inline constexpr char odbcOutputsMarker[] = "orvendo_outputs";

} // namespace db
