/*
 * Turns a statement's ":NAME" parameters into positional "?" markers using the SQL tokenizer, and
 * finds each name's value among the caller's parameters. Connection uses both for ODBC, and the
 * second also for SQLite and embedded procedure arguments.
 */
#include "boundtext.h"

#include "dberror.h"
#include "sqllexer.h"

namespace db {

BoundText positionalText(const QString &tsql)
{
    BoundText bound;
    bound.text.reserve(tsql.size());
    // Only tokens the tokenizer marks as parameters are replaced; every other token is copied as
    // written, in order.
    for (const SqlToken &token : tokenizeSql(tsql)) {
        if (token.kind == SqlToken::Kind::Parameter) {
            bound.text += u'?';
            bound.parameters.append(token.parameterName());
        } else {
            bound.text += token.text;
        }
    }
    return bound;
}

QVariant parameterValue(const Params &params, const QString &name)
{
    // The colon is stripped from both sides and case is ignored, so ":stk" and "STK" match; the
    // first matching parameter wins.
    const QStringView wanted = name.startsWith(u':') ? QStringView(name).mid(1) : QStringView(name);
    for (const Param &param : params) {
        const QStringView given =
            param.name.startsWith(u':') ? QStringView(param.name).mid(1) : QStringView(param.name);
        if (given.compare(wanted, Qt::CaseInsensitive) == 0)
            return param.value;
    }
    // A missing value throws here, before any statement is prepared or run.
    throw DbError(
        QStringLiteral("SQL metnindeki :%1 parametresine değer verilmedi.").arg(wanted.toString()));
}

} // namespace db
