/*
 * Reaches below QODBC to the ODBC API for what Qt does not offer: a statement's query timeout, a
 * rollback on the connection handle and a statement's SQLSTATE, all through the handles QODBC
 * exposes as QVariants. odbcError() turns a Qt error plus that SQLSTATE into a classified DbError.
 * odbcProcedureBatch() builds the T-SQL text of a procedure call with '?' placeholders. It also
 * records which parameter binds each placeholder and which parameter each output column fills.
 * Without ORVENDO_HAVE_ODBC the handle functions return false or an empty state.
 */
#include "odbcaccess.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#ifdef ORVENDO_HAVE_ODBC
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
#endif

namespace db {

namespace {

#ifdef ORVENDO_HAVE_ODBC
// QODBC's handle() yields a QVariant holding the SQLHANDLE. Any other type, or a query with no
// result, gives null.
SQLHANDLE statementHandle(const QSqlQuery &query)
{
    if (!query.result())
        return nullptr;
    const QVariant handle = query.result()->handle();
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}
#endif

// Names are spliced into the batch text (procedure parts in brackets, parameter names bare), so
// only letters, digits, '_', '$' and '#' pass, never a ']' or ';'.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return identifier.match(name).hasMatch();
}

QString bareName(const QString &name)
{
    return name.startsWith(u'@') ? name.mid(1) : name;
}

QString sqlServerType(const ProcParam &param)
{
    // Example: an output declared as double becomes FLOAT, and a string output with size 0 gets
    // NVARCHAR(4000). A type not listed, or no valid type at all, throws.
    const QMetaType type = param.type.isValid() ? param.type : param.value.metaType();
    switch (type.id()) {
    case QMetaType::Bool:
        return QStringLiteral("BIT");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("INT");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QStringLiteral("BIGINT");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("FLOAT");
    case QMetaType::QString:
        return param.size > 0 ? QStringLiteral("NVARCHAR(%1)").arg(param.size)
                              : QStringLiteral("NVARCHAR(4000)");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("DATETIME");
    case QMetaType::QByteArray:
        return QStringLiteral("VARBINARY(MAX)");
    default:
        throw DbError(
            QStringLiteral("%1 çıkış parametresinin türü (%2) SQL Server'da tanımlanamıyor.")
                .arg(param.name, QString::fromLatin1(type.name())));
    }
}

} // namespace

bool setOdbcQueryTimeout(QSqlQuery &query, int seconds)
{
#ifdef ORVENDO_HAVE_ODBC
    SQLHANDLE statement = statementHandle(query);
    if (!statement)
        return false;
    // ODBC passes integer attributes in the pointer argument itself, hence the cast of the seconds
    // to SQLULEN and then to a pointer.
    const SQLRETURN rc =
        SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN(seconds)), SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(rc);
#else
    Q_UNUSED(query)
    Q_UNUSED(seconds)
    return false;
#endif
}

bool rollbackOdbcLink(const QSqlDatabase &database)
{
#ifdef ORVENDO_HAVE_ODBC
    if (!database.isValid() || !database.isOpen() || !database.driver())
        return false;
    // Same QVariant type check as statementHandle(), here on the driver's connection handle.
    const QVariant handle = database.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return false;
    SQLHANDLE link = *static_cast<const SQLHANDLE *>(handle.constData());
    return link && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, link, SQL_ROLLBACK));
#else
    Q_UNUSED(database)
    return false;
#endif
}

QString odbcSqlState(const QSqlQuery &query)
{
#ifdef ORVENDO_HAVE_ODBC
    SQLHANDLE statement = statementHandle(query);
    if (!statement)
        return QString();
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER nativeError = 0;
    // Only the state is wanted. A message cut short still returns SQL_SUCCESS_WITH_INFO, which
    // SQL_SUCCEEDED accepts, so the tiny buffer is enough.
    SQLCHAR message[8] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRecA(SQL_HANDLE_STMT, statement, 1, state, &nativeError, message,
                                        SQLSMALLINT(sizeof message), &length);
    if (!SQL_SUCCEEDED(rc))
        return QString();
    return QString::fromLatin1(reinterpret_cast<const char *>(state));
#else
    Q_UNUSED(query)
    return QString();
#endif
}

DbError odbcError(const QSqlError &error, const QString &sqlState)
{
    // The driver's own text comes first; Qt's composed text is used only when the driver gave
    // none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (!sqlState.isEmpty())
        text += QStringLiteral(" [SQLSTATE %1]").arg(sqlState);
    // The timeout states are checked first, so HYT00 stays a Timeout even if its text matches a
    // lost-connection text. Example: state 08S01 gives LostConnection.
    if (sqlState == QLatin1String("HYT00") || sqlState == QLatin1String("HYT01"))
        return DbError(text, DbError::Kind::Timeout);
    if (sqlState.startsWith(QLatin1String("08")) || isLostConnectionText(text))
        return DbError(text, DbError::Kind::LostConnection);
    return DbError(text, DbError::Kind::General);
}

OdbcProcedureBatch odbcProcedureBatch(const QString &name, const ProcParams &params)
{
    const QStringList parts = name.split(u'.');
    for (const QString &part : parts) {
        if (!isIdentifier(part))
            throw DbError(QStringLiteral("Geçersiz prosedür adı: %1").arg(name));
    }

    OdbcProcedureBatch batch;
    QStringList declarations;
    QStringList arguments;
    QStringList outputs;
    // Example for dbo.P with In A, Out B (double), InOut C (int) and an unset D. D is skipped. A
    // gives "@A = ?". B declares "@orvendo_o1 FLOAT" and passes "@B = @orvendo_o1 OUTPUT". C
    // declares "@orvendo_o2 INT = ?". After the reordering below, inputs end as [2, 0] and outputs
    // as [1, 2].
    for (int i = 0; i < params.size(); ++i) {
        const ProcParam &param = params.at(i);
        if (param.unset)
            continue;
        const QString bare = bareName(param.name);
        if (!isIdentifier(bare))
            throw DbError(QStringLiteral("Geçersiz parametre adı: %1").arg(param.name));
        if (param.direction == ProcParam::Direction::In) {
            arguments.append(QStringLiteral("@%1 = ?").arg(bare));
            batch.inputs.append(i);
            continue;
        }
        // Numbered by the outputs so far, so the variables run @orvendo_o1, @orvendo_o2 and so on,
        // whatever the parameter names are.
        const QString variable = QStringLiteral("@orvendo_o%1").arg(batch.outputs.size() + 1);
        QString declaration = variable + u' ' + sqlServerType(param);
        if (param.direction == ProcParam::Direction::InOut) {
            declaration += QStringLiteral(" = ?");
            batch.inputs.append(i);
        }
        declarations.append(declaration);
        arguments.append(QStringLiteral("@%1 = %2 OUTPUT").arg(bare, variable));
        outputs.append(QStringLiteral("%1 AS [%2]").arg(variable, bare));
        batch.outputs.append(i);
    }
    // The in/out values are bound in the DECLARE, before the inputs of the EXEC.
    QList<int> ordered;
    // All '?' in the DECLARE precede those of the EXEC, and each group keeps parameter order. So
    // inputs lists the InOut indices first, then the In indices.
    for (int index : std::as_const(batch.inputs)) {
        if (params.at(index).direction == ProcParam::Direction::InOut)
            ordered.append(index);
    }
    for (int index : std::as_const(batch.inputs)) {
        if (params.at(index).direction == ProcParam::Direction::In)
            ordered.append(index);
    }
    batch.inputs = ordered;

    QString quotedName;
    // Each part is bracketed: "dbo.P" becomes "[dbo].[P]".
    for (const QString &part : parts)
        quotedName += (quotedName.isEmpty() ? QString() : QStringLiteral(".")) + u'[' + part + u']';

    // SET NOCOUNT ON keeps row-count messages out of the results, so the procedure's rows are
    // followed only by the outputs row, which starts with the marker column.
    batch.text = QStringLiteral("SET NOCOUNT ON;");
    if (!declarations.isEmpty())
        batch.text += QStringLiteral(" DECLARE %1;").arg(declarations.join(QStringLiteral(", ")));
    batch.text += QStringLiteral(" EXEC %1").arg(quotedName);
    if (!arguments.isEmpty())
        batch.text += u' ' + arguments.join(QStringLiteral(", "));
    batch.text += u';';
    if (!outputs.isEmpty()) {
        batch.text +=
            QStringLiteral(" SELECT 1 AS [%1], %2;")
                .arg(QLatin1String(odbcOutputsMarker), outputs.join(QStringLiteral(", ")));
    }
    return batch;
}

} // namespace db
