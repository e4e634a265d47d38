// The ODBC driver manager (unixODBC), which the data layer calls directly for what QODBC does not
// offer (a statement's timeout, a link's rollback, a statement's SQLSTATE). These calls are only
// made on an ODBC connection, which the QODBC plugin opened: by then the plugin has loaded the
// driver manager, so opening it here finds it loaded. A program on the embedded database never
// loads it (nor libltdl with it). Without it every call fails with SQL_ERROR.

#ifdef ORVENDO_LAZY_ODBC

#include "lazylibrary.h"

#include <sql.h>
#include <sqlext.h>

namespace {

const LazyLibrary &odbc()
{
    static const LazyLibrary library("odbc", 2);
    return library;
}

} // namespace

#define FORWARD(name, ...) LAZY_FORWARD(odbc(), SQL_ERROR, name, __VA_ARGS__)

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value,
                                 SQLINTEGER length)
    FORWARD(SQLSetStmtAttr, statement, attribute, value, length)
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completion)
    FORWARD(SQLEndTran, handleType, handle, completion)
SQLRETURN SQL_API SQLGetDiagRecA(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record,
                                 SQLCHAR *state, SQLINTEGER *nativeError, SQLCHAR *message,
                                 SQLSMALLINT messageSize, SQLSMALLINT *length)
    FORWARD(SQLGetDiagRecA, handleType, handle, record, state, nativeError, message, messageSize,
            length)

#endif
