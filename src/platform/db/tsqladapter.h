#pragma once

#include "boundtext.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

// One T-SQL statement as the embedded engine runs it: plain SQL for SQLite, or a procedure call
// for the embedded host.
struct EmbeddedStatement
{
    enum class Kind { Sql, Procedure };

    // One argument of "EXEC name a, b": a ":NAME" parameter or a literal, positional or named.
    struct Argument
    {
        QString name;      // "@NAME" for "EXEC p @NAME = ..", empty when positional
        QString parameter; // the ":NAME" parameter without the colon; empty for a literal
        QVariant literal;  // 'L' as QString, 42 as int, 1.5 as double, NULL as a null QVariant
        bool useDefault = false; // DEFAULT: the procedure's own default applies
    };

    Kind kind = Kind::Sql;
    BoundText sql;     // Sql: SQLite text with ?1..?n; parameters holds the name of each
    QString procedure; // Procedure: the name without schema
    QList<Argument> arguments;
};

// The T-SQL adapter of the embedded engine: every difference between the distributor's T-SQL
// and SQLite lives here. It covers what the client sends and fails with DbError of kind
// Unsupported on any T-SQL construct it does not know, never silently.
//
// What it does, on a tokenized text (literals and comments are never looked into):
// - "EXEC name args", "exec name args" and a statement that starts with a procedure name become
//   a procedure call: arguments are ":NAME" parameters, string (also N'..') and number literals,
//   NULL and DEFAULT, positional or "@NAME = value". OUTPUT arguments are not supported in text.
// - "dbo." before tables and functions is dropped (dbo.af_EngChange(...) calls af_EngChange).
// - Table hints are dropped: WITH (NOLOCK), WITH(NOLOCK, READPAST) and the old "T (NOLOCK)".
// - ISNULL( -> IFNULL(; LEFT(/RIGHT( -> tsql_left(/tsql_right(; CURRENT_TIMESTAMP -> GETDATE().
// - DATEADD/DATEDIFF: the date part keyword (dd, day, mm, month, yy, year, ...) becomes text;
//   GETDATE, DATEADD, DATEDIFF, YEAR, MONTH, DAY, LEN are functions on the connection.
// - CAST(x AS BIT) -> tsql_bit(x); AS INT/BIGINT/SMALLINT/TINYINT -> INTEGER; AS FLOAT/REAL;
//   AS DECIMAL(p,s)/NUMERIC/MONEY -> rounded REAL; AS VARCHAR(n)/NVARCHAR(n) -> text cut to n
//   (30 without n, uncut with MAX); AS DATETIME/SMALLDATETIME/DATETIME2/DATE -> date text.
//   CONVERT(type, x) the same; CONVERT with a style is not supported.
// - SELECT TOP n / TOP (n) / TOP (:N) -> LIMIT at the end of that SELECT (not with UNION,
//   PERCENT or WITH TIES).
// - '+' becomes '||' in a chain of '+' operands (bounded by other operators, commas and
//   keywords) that holds a string literal: '%' + :KOD + '%'. A chain that mixes a string
//   literal with a number literal or with -, *, /, % is not supported. Without a literal in the
//   chain '+' stays arithmetic: the adapter cannot see the type of a column or parameter.
// - N'..' -> '..'; [name] -> "name"; ":NAME" -> ?k, one k per occurrence.
// - INSERT .. OUTPUT INSERTED.k VALUES (..) -> INSERT .. VALUES (..) RETURNING k: the new key
//   comes back as a row.
// - Comma joins, SELECT *, table.*, CASE, GROUP BY, ORDER BY, LIKE, IN pass through.
// Not supported (Unsupported): T-SQL variables (@x), temporary tables (#t), SELECT .. INTO,
// more than one statement, and the T-SQL-only statements and functions listed in the source.
class TsqlAdapter
{
public:
    static EmbeddedStatement adapt(const QString &tsql);
};

} // namespace db
