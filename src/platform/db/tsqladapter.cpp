/*
 * Turns one T-SQL statement into either SQLite text with numbered '?' placeholders or a
 * stored-procedure call description. The lexer's tokens go to Rewriter, which keeps only
 * significant tokens plus a flag per token telling whether blanks preceded it. run() sends EXEC
 * and leading non-SQL words to procedureCall; for other statements it first marks which '+' join
 * text, then walks the tokens once, rewriting T-SQL forms as it meets them. Text that must appear
 * later (LIMIT, RETURNING) is queued by token index and flushed when that index is reached.
 * Anything untranslated throws DbError of kind Unsupported.
 */
#include "tsqladapter.h"

#include "dberror.h"
#include "sqllexer.h"

#include <QMap>
#include <QSet>

#include <climits>

namespace db {

namespace {

using Kind = SqlToken::Kind;

// Matches only Word tokens, case-insensitively, through SqlToken::isWord.
bool isOneOf(const SqlToken &token, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (token.isWord(word))
            return true;
    }
    return false;
}

// Statements that SQLite runs as they are (after the rewrites).
const std::initializer_list<const char *> sqlStatementWords = {
    "SELECT", "INSERT",  "UPDATE", "DELETE",   "WITH",    "CREATE",    "DROP",    "ALTER",
    "PRAGMA", "REPLACE", "VALUES", "EXPLAIN",  "ANALYZE", "VACUUM",    "REINDEX", "ATTACH",
    "DETACH", "BEGIN",   "COMMIT", "ROLLBACK", "END",     "SAVEPOINT", "RELEASE"};

// T-SQL statements that have no meaning on the embedded engine.
const std::initializer_list<const char *> tsqlOnlyStatementWords = {
    "DECLARE",  "SET",     "IF",   "WHILE", "PRINT", "RAISERROR", "THROW",
    "TRUNCATE", "MERGE",   "USE",  "GO",    "GRANT", "REVOKE",    "DENY",
    "BACKUP",   "RESTORE", "DBCC", "OPEN",  "CLOSE", "FETCH",     "DEALLOCATE",
    "RETURN",   "WAITFOR", "BULK", "TRY",   "CATCH"};

// T-SQL functions that SQLite lacks and the adapter does not translate.
const std::initializer_list<const char *> unsupportedFunctions = {
    "DATEPART",       "DATENAME",      "CHARINDEX",   "PATINDEX",     "STUFF",
    "REPLICATE",      "SPACE",         "STR",         "ISNUMERIC",    "NEWID",
    "SCOPE_IDENTITY", "IDENT_CURRENT", "OBJECT_ID",   "GETUTCDATE",   "SYSDATETIME",
    "TRY_CAST",       "TRY_CONVERT",   "TRY_PARSE",   "PARSE",        "FORMAT",
    "EOMONTH",        "DATEFROMPARTS", "SUSER_SNAME", "HOST_NAME",    "APP_NAME",
    "DB_NAME",        "USER_NAME",     "STRING_AGG",  "STRING_SPLIT", "CONCAT_WS",
    "SQUARE",         "POWER",         "CEILING",     "FLOOR",        "ISDATE",
    "QUOTENAME",      "ERROR_MESSAGE", "RAND"};

// T-SQL keywords that have no SQLite counterpart.
const std::initializer_list<const char *> unsupportedKeywords = {
    "MERGE",  "PIVOT",  "UNPIVOT",     "APPLY", "FETCH",  "COLLATE",
    "OUTPUT", "OPTION", "TABLESAMPLE", "EXEC",  "EXECUTE"};

// Hint names accepted both in "WITH (NOLOCK)" and the older "T (NOLOCK)"; for the WITH form only
// the first name after '(' is tested.
const std::initializer_list<const char *> tableHints = {
    "NOLOCK",   "READUNCOMMITTED", "UPDLOCK",        "ROWLOCK",       "PAGLOCK",
    "TABLOCK",  "TABLOCKX",        "HOLDLOCK",       "READCOMMITTED", "READCOMMITTEDLOCK",
    "READPAST", "SERIALIZABLE",    "REPEATABLEREAD", "XLOCK",         "NOWAIT",
    "INDEX",    "FORCESEEK",       "FORCESCAN",      "NOEXPAND",      "SNAPSHOT"};

// Keywords that end an operand chain of '+' (see markConcatenation()).
const std::initializer_list<const char *> chainBoundaryWords = {
    "SELECT",  "FROM",   "WHERE",  "AND",    "OR",        "NOT",    "ON",     "AS",
    "CASE",    "WHEN",   "THEN",   "ELSE",   "END",       "LIKE",   "IN",     "IS",
    "BETWEEN", "SET",    "VALUES", "GROUP",  "ORDER",     "BY",     "HAVING", "JOIN",
    "INNER",   "LEFT",   "RIGHT",  "OUTER",  "CROSS",     "UNION",  "ALL",    "DISTINCT",
    "TOP",     "INTO",   "INSERT", "UPDATE", "DELETE",    "EXISTS", "ASC",    "DESC",
    "LIMIT",   "ESCAPE", "WITH",   "EXCEPT", "INTERSECT", "NULL"};

// Marked noreturn so the callers that end in it, such as castTo and procedureValue, need no return
// after it.
[[noreturn]] void unsupported(const QString &what)
{
    throw DbError(QStringLiteral("Gömülü veritabanı bu SQL yapısını desteklemiyor: %1").arg(what),
                  DbError::Kind::Unsupported);
}

// Quotes and '?' count as word characters so that a literal or a "?1" placeholder emitted right
// after a keyword is separated from it by a blank.
bool isWordish(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'\'' || c == u'"' ||
           c == u'?';
}

class Rewriter
{
public:
    // Stores pointers into tokens, so the token list must outlive the Rewriter; a run of blanks or
    // comments becomes one true flag on the next significant token.
    explicit Rewriter(const SqlTokens &tokens)
    {
        bool space = false;
        for (const SqlToken &token : tokens) {
            if (!token.isSignificant()) {
                space = true;
                continue;
            }
            m_tokens.append(&token);
            m_spaceBefore.append(space);
            space = false;
        }
    }

    EmbeddedStatement run()
    {
        if (m_tokens.isEmpty())
            throw DbError(QStringLiteral("Boş SQL metni çalıştırılamaz."));
        // EXEC is tested before the T-SQL-only list; a leading Word outside the SQL statement
        // list, e.g. "SaveItem :id", is taken as a procedure name, as is a leading quoted name.
        const SqlToken &first = at(0);
        if (first.isWord("EXEC") || first.isWord("EXECUTE"))
            return procedureCall(1);
        if (isOneOf(first, tsqlOnlyStatementWords))
            unsupported(QStringLiteral("%1 komutu").arg(first.text.toUpper()));
        if (first.kind == Kind::Word && !isOneOf(first, sqlStatementWords))
            return procedureCall(0);
        if (first.kind == Kind::QuotedName)
            return procedureCall(0);

        // A statement opening with '(' counts as a SELECT, which makes a later INTO rejected.
        m_selectStatement = first.isWord("SELECT") || first.isSymbol("(");
        // Must run before emitting, since emitSymbol reads m_concatenation to turn '+' into '||'.
        markConcatenation();
        emitRange(0, count());
        // Flushes text queued at one past the last token, where TOP and OUTPUT put their LIMIT and
        // RETURNING.
        flushInsertions(count());

        EmbeddedStatement statement;
        statement.kind = EmbeddedStatement::Kind::Sql;
        statement.sql.text = m_out;
        statement.sql.parameters = m_parameters;
        return statement;
    }

private:
    int count() const { return int(m_tokens.size()); }
    const SqlToken &at(int i) const { return *m_tokens.at(i); }
    bool has(int i) const { return i >= 0 && i < count(); }
    bool wordAt(int i, const char *word) const { return has(i) && at(i).isWord(word); }
    bool symbolAt(int i, const char *symbol) const { return has(i) && at(i).isSymbol(symbol); }

    // ---- output -------------------------------------------------------------------------

    void append(const QString &piece, bool spaceBefore)
    {
        if (piece.isEmpty())
            return;
        // A blank is written when the source had one, when a skipped token had one, or when two
        // word characters would otherwise merge; e.g. "x" followed by "||" gives "x||", but "LIKE"
        // followed by "'a'" gives "LIKE 'a'".
        if (!m_out.isEmpty() && (spaceBefore || m_pendingSpace ||
                                 (isWordish(m_out.back()) && isWordish(piece.front())))) {
            m_out += u' ';
        }
        m_out += piece;
        m_pendingSpace = false;
    }

    // Keeps a dropped token's leading blank pending, so "FROM dbo.T" still yields "FROM T" and not
    // "FROMT".
    void skip(int i) { m_pendingSpace = m_pendingSpace || m_spaceBefore.at(i); }

    // Renders a token range into a separate string with every rewrite applied, then restores the
    // main output and pending blank; placeholders created here are still numbered in call order.
    QString capture(int from, int to)
    {
        QString saved;
        std::swap(saved, m_out);
        const bool pending = m_pendingSpace;
        m_pendingSpace = false;
        emitRange(from, to);
        std::swap(saved, m_out);
        m_pendingSpace = pending;
        return saved;
    }

    // One number per occurrence: QSQLITE counts the '?' in the text and wants as many values,
    // so a name used twice is bound twice. Numbered placeholders keep their values where
    // TOP moves its count to the end.
    QString placeholder(const QString &name)
    {
        // E.g. ":id = :id" yields "?1 = ?2" with parameters ["id", "id"].
        m_parameters.append(name);
        return QStringLiteral("?%1").arg(m_parameters.size());
    }

    void flushInsertions(int i)
    {
        // The entry is erased once emitted, so a later visit to the same index does not repeat it.
        const auto found = m_insertBefore.find(i);
        if (found == m_insertBefore.end())
            return;
        const QString text = found.value();
        m_insertBefore.erase(found);
        append(text, true);
    }

    // ---- structure ----------------------------------------------------------------------

    // Index of the ')' that closes the '(' at open.
    int matching(int open) const
    {
        // Starts at the '(' itself so depth reaches 1 there and 0 at its partner; running out of
        // tokens throws.
        int depth = 0;
        for (int i = open; i < count(); ++i) {
            if (at(i).isSymbol("("))
                ++depth;
            else if (at(i).isSymbol(")") && --depth == 0)
                return i;
        }
        throw DbError(QStringLiteral("SQL metninde kapanmamış parantez var."));
    }

    // Index of the first token in [from, to) at parenthesis depth 0 that matches, or to.
    template<typename Match> int findTopLevel(int from, int to, Match match) const
    {
        // Parentheses are never matched themselves; a stray ')' drives depth negative and ends
        // matching for the rest of the range.
        int depth = 0;
        for (int i = from; i < to; ++i) {
            if (at(i).isSymbol("("))
                ++depth;
            else if (at(i).isSymbol(")"))
                --depth;
            else if (depth == 0 && match(at(i)))
                return i;
        }
        return to;
    }

    // ---- the rewrites -------------------------------------------------------------------

    void emitRange(int from, int to)
    {
        int i = from;
        while (i < to) {
            // Queued text goes before the token at that index, i.e. ahead of whatever that token
            // is rewritten to.
            flushInsertions(i);
            // Each emitter returns the next index, so one call may consume several tokens.
            i = emitAt(i, to);
        }
    }

    int emitAt(int i, int to)
    {
        const SqlToken &token = at(i);
        const bool space = m_spaceBefore.at(i);
        switch (token.kind) {
        case Kind::Word:
            return emitWord(i, to);
        case Kind::String:
            append(token.text, space);
            return i + 1;
        case Kind::NString:
            // Dropping the N prefix leaves an ordinary SQLite string literal.
            append(token.text.mid(1), space);
            return i + 1;
        case Kind::QuotedName:
            // "[dbo]." is dropped like dbo.; any other quoted name is written in double quotes
            // with inner quotes doubled, e.g. [a"b] becomes "a""b".
            if (token.text.startsWith(u'[') && symbolAt(i + 1, ".") &&
                token.unquotedName().compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) {
                return dropSchema(i);
            }
            append(u'"' + token.unquotedName().replace(u'"', QLatin1String("\"\"")) + u'"', space);
            return i + 1;
        case Kind::Parameter:
            append(placeholder(token.parameterName()), space);
            return i + 1;
        case Kind::Variable:
            unsupported(QStringLiteral("T-SQL değişkeni %1").arg(token.text));
        case Kind::Number:
            append(token.text, space);
            return i + 1;
        case Kind::Symbol:
            return emitSymbol(i);
        case Kind::Space:
        case Kind::Comment:
            break;
        }
        return i + 1;
    }

    int emitSymbol(int i)
    {
        const SqlToken &token = at(i);
        const bool space = m_spaceBefore.at(i);
        // Only a '+' that markConcatenation flagged becomes '||'; arithmetic '+' is written
        // unchanged.
        if (token.isSymbol("+") && m_concatenation.contains(i)) {
            append(QStringLiteral("||"), space);
            return i + 1;
        }
        if (token.isSymbol(";")) {
            // A ';' is accepted only as the last token, and then only its blank survives.
            if (has(i + 1))
                unsupported(QStringLiteral("bir metinde birden çok komut"));
            skip(i);
            return i + 1;
        }
        if (token.isSymbol("::"))
            unsupported(QStringLiteral("'::'"));
        // The old hint form "FROM T (NOLOCK)".
        if (token.isSymbol("(") && i > 0 &&
            (at(i - 1).kind == Kind::Word || at(i - 1).kind == Kind::QuotedName) && has(i + 1) &&
            isOneOf(at(i + 1), tableHints) && symbolAt(i + 2, ")")) {
            // Drops "(", the hint and ")" after a table name while keeping their blanks.
            skip(i);
            skip(i + 1);
            skip(i + 2);
            return i + 3;
        }
        append(token.text, space);
        return i + 1;
    }

    int dropSchema(int i)
    {
        // A '.' before the schema means a three-part name such as db.dbo.T, which is rejected.
        if (symbolAt(i - 1, "."))
            unsupported(QStringLiteral("veritabanı adıyla nitelenmiş ad (%1)")
                            .arg(has(i - 2) ? at(i - 2).text : QString()));
        skip(i);
        skip(i + 1);
        return i + 2;
    }

    int emitWord(int i, int to)
    {
        const SqlToken &token = at(i);
        const bool space = m_spaceBefore.at(i);
        // Function rewrites apply only when '(' follows, so LEFT JOIN and RIGHT JOIN pass through
        // unchanged.
        const bool call = symbolAt(i + 1, "(");

        if (token.isWord("dbo") && symbolAt(i + 1, "."))
            return dropSchema(i);
        if (token.text.startsWith(u'#'))
            unsupported(QStringLiteral("geçici tablo %1").arg(token.text));
        if (call && token.isWord("CAST"))
            return emitCast(i);
        if (call && token.isWord("CONVERT"))
            return emitConvert(i);
        if (call && token.isWord("ISNULL")) {
            append(QStringLiteral("IFNULL"), space);
            return i + 1;
        }
        if (call && (token.isWord("LEFT") || token.isWord("RIGHT"))) {
            // Maps to tsql_left and tsql_right, functions registered on the embedded connection.
            append(QStringLiteral("tsql_") + token.text.toLower(), space);
            return i + 1;
        }
        if (call && (token.isWord("DATEADD") || token.isWord("DATEDIFF")))
            return emitDateFunction(i);
        if (token.isWord("CURRENT_TIMESTAMP")) {
            // GETDATE is one of the functions registered on the embedded connection.
            append(QStringLiteral("GETDATE()"), space);
            return i + 1;
        }
        if (token.isWord("TOP"))
            return emitTop(i, to);
        // OUTPUT is rewritten only when the statement starts with INSERT; elsewhere it reaches the
        // unsupported keyword check below.
        if (token.isWord("OUTPUT") && at(0).isWord("INSERT"))
            return emitInsertOutput(i);
        if (token.isWord("WITH") && call && has(i + 2) && isOneOf(at(i + 2), tableHints)) {
            // Drops the whole "WITH ( .. )" group up to its matching ')'.
            const int close = matching(i + 1);
            for (int k = i; k <= close; ++k)
                skip(k);
            return close + 1;
        }
        if (token.isWord("INTO") && m_selectStatement)
            unsupported(QStringLiteral("SELECT .. INTO"));
        // Unsupported functions are rejected only as calls, so a column with such a name still
        // passes; unsupported keywords are rejected wherever they appear.
        if (call && isOneOf(token, unsupportedFunctions))
            unsupported(QStringLiteral("%1() işlevi").arg(token.text.toUpper()));
        if (isOneOf(token, unsupportedKeywords))
            unsupported(token.text.toUpper());
        append(token.text, space);
        return i + 1;
    }

    // DATEADD(dd, n, d) / DATEDIFF(dd, a, b): the part keyword becomes a text argument.
    int emitDateFunction(int i)
    {
        const SqlToken &part = has(i + 2) ? at(i + 2) : at(i);
        // The part must be a bare word followed by ','; if no token follows '(', the function name
        // itself is tested and fails the ',' check.
        if (part.kind != Kind::Word || !symbolAt(i + 3, ","))
            unsupported(QStringLiteral("%1 biçimi").arg(at(i).text.toUpper()));
        static const QSet<QString> parts = {
            QStringLiteral("dd"), QStringLiteral("d"),      QStringLiteral("day"),
            QStringLiteral("mm"), QStringLiteral("m"),      QStringLiteral("month"),
            QStringLiteral("yy"), QStringLiteral("yyyy"),   QStringLiteral("year"),
            QStringLiteral("hh"), QStringLiteral("hour"),   QStringLiteral("mi"),
            QStringLiteral("n"),  QStringLiteral("minute"), QStringLiteral("ss"),
            QStringLiteral("s"),  QStringLiteral("second"), QStringLiteral("wk"),
            QStringLiteral("ww"), QStringLiteral("week")};
        // The part is only validated and lowercased, not renamed: "DATEADD(DD, 1, d)" becomes
        // "DATEADD('dd', 1, d)".
        const QString name = part.text.toLower();
        if (!parts.contains(name)) {
            unsupported(
                QStringLiteral("%1 tarih parçası '%2'").arg(at(i).text.toUpper(), part.text));
        }
        append(at(i).text.toUpper(), m_spaceBefore.at(i));
        append(QStringLiteral("("), false);
        append(u'\'' + name + u'\'', m_spaceBefore.at(i + 2));
        // The ',' and the rest of the arguments are emitted by the normal walk.
        return i + 3; // continue at the ','
    }

    // CAST(x AS type)
    int emitCast(int i)
    {
        const int open = i + 1;
        const int close = matching(open);
        const int as =
            findTopLevel(open + 1, close, [](const SqlToken &t) { return t.isWord("AS"); });
        if (as == close)
            unsupported(QStringLiteral("AS olmadan CAST"));
        // The expression is captured before castTo, so placeholders and '||' inside it are already
        // rewritten.
        const QString expression = capture(open + 1, as);
        append(castTo(expression, as + 1, close), m_spaceBefore.at(i));
        return close + 1;
    }

    // CONVERT(type, x)
    int emitConvert(int i)
    {
        const int open = i + 1;
        const int close = matching(open);
        const auto isComma = [](const SqlToken &t) {
            return t.isSymbol(",");
        };
        // CONVERT puts the type first: the tokens between '(' and the first top-level comma are
        // the type, the rest is the expression.
        const int comma = findTopLevel(open + 1, close, isComma);
        if (comma == close)
            unsupported(QStringLiteral("tek bağımsız değişkenli CONVERT"));
        // A second top-level comma would be a style number.
        const int style = findTopLevel(comma + 1, close, isComma);
        if (style != close)
            unsupported(QStringLiteral("biçim numaralı CONVERT"));
        const QString expression = capture(comma + 1, close);
        append(castTo(expression, open + 1, comma), m_spaceBefore.at(i));
        return close + 1;
    }

    // The SQLite form of a T-SQL conversion of expression to the type in tokens [from, to).
    QString castTo(const QString &expression, int from, int to)
    {
        if (from >= to || at(from).kind != Kind::Word)
            unsupported(QStringLiteral("tür adı olmayan dönüşüm"));
        const QString type = at(from).text.toUpper();
        QStringList arguments;
        if (from + 1 < to) {
            if (!symbolAt(from + 1, "(") || !symbolAt(to - 1, ")"))
                unsupported(QStringLiteral("dönüşüm türü %1").arg(typeText(from, to)));
            // Collects the type's arguments without commas: DECIMAL(10, 2) gives ["10", "2"].
            for (int k = from + 2; k < to - 1; ++k) {
                if (!at(k).isSymbol(","))
                    arguments.append(at(k).text);
            }
        }
        const auto typeIs = [&](std::initializer_list<const char *> names) {
            return isOneOf(at(from), names);
        };
        if (typeIs({"BIT"}))
            return QStringLiteral("tsql_bit(%1)").arg(expression);
        if (typeIs({"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"}))
            return QStringLiteral("CAST(%1 AS INTEGER)").arg(expression);
        if (typeIs({"FLOAT", "REAL"}))
            return QStringLiteral("CAST(%1 AS REAL)").arg(expression);
        // Decimals become a rounded REAL: scale is the second argument when two are given, 4 for
        // MONEY types, otherwise 0, so CAST(x AS DECIMAL(10, 2)) gives ROUND(CAST(x AS REAL), 2).
        if (typeIs({"DECIMAL", "NUMERIC", "MONEY", "SMALLMONEY"})) {
            QString scale = QStringLiteral("0");
            if (typeIs({"MONEY", "SMALLMONEY"}))
                scale = QStringLiteral("4");
            else if (arguments.size() == 2)
                scale = arguments.at(1);
            return QStringLiteral("ROUND(CAST(%1 AS REAL), %2)").arg(expression, scale);
        }
        if (typeIs({"VARCHAR", "NVARCHAR"})) {
            if (!arguments.isEmpty() &&
                arguments.first().compare(QLatin1String("MAX"), Qt::CaseInsensitive) == 0) {
                return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
            }
            // VARCHAR without a length is cut to 30 characters, VARCHAR(MAX) is left uncut.
            const QString length = arguments.isEmpty() ? QStringLiteral("30") : arguments.first();
            return QStringLiteral("SUBSTR(CAST(%1 AS TEXT), 1, %2)").arg(expression, length);
        }
        if (typeIs({"DATETIME", "SMALLDATETIME", "DATETIME2"}))
            return QStringLiteral("tsql_datetime(%1)").arg(expression);
        if (typeIs({"DATE"}))
            return QStringLiteral("tsql_date(%1)").arg(expression);
        unsupported(QStringLiteral("dönüşüm türü %1").arg(typeText(from, to)));
    }

    QString typeText(int from, int to) const
    {
        QString text;
        // Texts are joined without blanks; used only in error messages.
        for (int k = from; k < to; ++k)
            text += at(k).text;
        return text;
    }

    // SELECT TOP n -> LIMIT n at the end of that SELECT.
    int emitTop(int i, int to)
    {
        // TOP is accepted only right after SELECT, DISTINCT or ALL.
        if (!(wordAt(i - 1, "SELECT") || wordAt(i - 1, "DISTINCT") || wordAt(i - 1, "ALL")))
            unsupported(QStringLiteral("SELECT dışında TOP"));
        int next = i + 1;
        QString limit;
        if (has(next) && (at(next).kind == Kind::Number || at(next).kind == Kind::Parameter)) {
            // Captured here so a parameter's placeholder number follows text order even though
            // LIMIT is written later.
            limit = capture(next, next + 1);
            next += 1;
        } else if (symbolAt(next, "(")) {
            const int close = matching(next);
            limit = capture(next + 1, close);
            next = close + 1;
        } else {
            unsupported(QStringLiteral("TOP biçimi"));
        }
        if (wordAt(next, "PERCENT"))
            unsupported(QStringLiteral("TOP .. PERCENT"));
        if (wordAt(next, "WITH") && wordAt(next + 1, "TIES"))
            unsupported(QStringLiteral("TOP .. WITH TIES"));

        // Finds where this SELECT ends: the first depth-0 ')' (closing an enclosing subquery), a
        // depth-0 ';', or the end of the tokens. E.g. "(SELECT TOP 1 x FROM t)" puts "LIMIT 1"
        // before ')', and "SELECT TOP 5 a FROM t ORDER BY a" puts "LIMIT 5" at the end.
        int depth = 0;
        int end = count();
        for (int k = next; k < count(); ++k) {
            const SqlToken &t = at(k);
            if (t.isSymbol("(")) {
                ++depth;
            } else if (t.isSymbol(")")) {
                if (depth == 0) {
                    end = k;
                    break;
                }
                --depth;
            } else if (depth == 0 && t.isSymbol(";")) {
                end = k;
                break;
            } else if (depth == 0 && isOneOf(t, {"UNION", "EXCEPT", "INTERSECT"})) {
                unsupported(QStringLiteral("TOP ile %1").arg(t.text.toUpper()));
            }
        }
        Q_UNUSED(to)
        m_insertBefore[end] += QStringLiteral("LIMIT ") + limit.trimmed();
        skip(i);
        // TOP and its count are consumed; the tokens after them are emitted normally.
        return next;
    }

    // INSERT INTO t (..) OUTPUT INSERTED.a, INSERTED.b VALUES (..) -> .. VALUES (..) RETURNING a, b
    int emitInsertOutput(int i)
    {
        QStringList columns;
        int k = i + 1;
        for (;;) {
            if (!wordAt(k, "INSERTED") || !symbolAt(k + 1, ".") || !has(k + 2) ||
                (at(k + 2).kind != Kind::Word && at(k + 2).kind != Kind::QuotedName)) {
                unsupported(QStringLiteral("INSERTED sütunları dışında OUTPUT"));
            }
            // Capture writes a quoted column in double quotes, as elsewhere.
            columns << capture(k + 2, k + 3).trimmed();
            k += 3;
            if (!symbolAt(k, ","))
                break;
            ++k;
        }
        // The column list must end at VALUES or SELECT; anything else, such as OUTPUT .. INTO, is
        // rejected.
        if (!wordAt(k, "VALUES") && !wordAt(k, "SELECT"))
            unsupported(QStringLiteral("OUTPUT .. INTO"));
        for (int skipped = i; skipped < k; ++skipped)
            skip(skipped);
        // RETURNING is queued after the last token, after the VALUES or SELECT part.
        m_insertBefore[count()] += QStringLiteral("RETURNING ") + columns.join(QLatin1String(", "));
        return k;
    }

    // Finds the '+' that join text: see the class comment in the header.
    void markConcatenation()
    {
        // One chain per parenthesis level: the '+' indices met at that level and whether a string,
        // a number or another arithmetic operator was met.
        struct Chain
        {
            QList<int> plus;
            bool hasString = false;
            bool hasNumber = false;
            bool mixed = false;
        };
        QList<Chain> stack(1);
        const auto finish = [this](const Chain &chain) {
            if (chain.plus.isEmpty() || !chain.hasString)
                return;
            // E.g. "a + 'x' + b" marks both '+' as '||'; "1 + 2" and "a + b" are left alone; "'a'
            // + 1" throws.
            if (chain.hasNumber || chain.mixed)
                unsupported(QStringLiteral("metin ve sayı arasında '+'"));
            for (int index : chain.plus)
                m_concatenation.insert(index);
        };
        for (int i = 0; i < count(); ++i) {
            const SqlToken &t = at(i);
            if (t.isSymbol("(")) {
                // Each '(' opens its own chain, so the contents of parentheses are judged apart
                // from the level around them.
                stack.append(Chain());
            } else if (t.isSymbol(")")) {
                // The guard keeps the outermost chain when ')' is unbalanced.
                if (stack.size() > 1)
                    finish(stack.takeLast());
            } else if (t.isSymbol("+")) {
                stack.last().plus.append(i);
            } else if (t.isSymbol("-") || t.isSymbol("*") || t.isSymbol("/") || t.isSymbol("%")) {
                stack.last().mixed = true;
            } else if (t.kind == Kind::String || t.kind == Kind::NString) {
                stack.last().hasString = true;
            } else if (t.kind == Kind::Number) {
                stack.last().hasNumber = true;
            } else if ((t.kind == Kind::Symbol && !t.isSymbol(".")) ||
                       isOneOf(t, chainBoundaryWords)) {
                finish(stack.last());
                stack.last() = Chain();
            }
        }
        // Chains still open at the end, the outermost included, are judged here.
        for (const Chain &chain : stack)
            finish(chain);
    }

    // ---- procedure calls ----------------------------------------------------------------

    EmbeddedStatement procedureCall(int i)
    {
        EmbeddedStatement call;
        call.kind = EmbeddedStatement::Kind::Procedure;
        if (!has(i) || (at(i).kind != Kind::Word && at(i).kind != Kind::QuotedName))
            unsupported(QStringLiteral("EXEC ardından prosedür adı yok"));
        // [schema.]name
        QString name = at(i).unquotedName();
        ++i;
        // Each dotted step replaces the name, and only dbo may stand before a dot: "dbo.SaveItem"
        // gives SaveItem.
        while (symbolAt(i, ".") && has(i + 1)) {
            if (name.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
                unsupported(QStringLiteral("dbo dışında şema (%1)").arg(name));
            name = at(i + 1).unquotedName();
            i += 2;
        }
        call.procedure = name;

        int end = count();
        // A trailing ';' ends the argument list.
        if (symbolAt(end - 1, ";"))
            --end;
        while (i < end) {
            EmbeddedStatement::Argument argument;
            // A named argument is "@name = value"; without '@' the argument is positional.
            if (at(i).kind == Kind::Variable) {
                if (!symbolAt(i + 1, "="))
                    unsupported(QStringLiteral("EXEC bağımsız değişkeni %1").arg(at(i).text));
                argument.name = at(i).text;
                i += 2;
            }
            i = procedureValue(i, end, argument);
            if (wordAt(i, "OUTPUT") || wordAt(i, "OUT"))
                unsupported(QStringLiteral("metin içinde OUTPUT bağımsız değişkeni"));
            call.arguments.append(argument);
            if (i < end) {
                if (!symbolAt(i, ","))
                    unsupported(QStringLiteral("EXEC bağımsız değişkeni %1").arg(at(i).text));
                ++i;
                // A comma must be followed by another argument.
                if (i == end)
                    unsupported(QStringLiteral("EXEC sonunda virgül"));
            }
        }
        return call;
    }

    int procedureValue(int i, int end, EmbeddedStatement::Argument &argument)
    {
        if (i >= end)
            unsupported(QStringLiteral("değeri olmayan EXEC bağımsız değişkeni"));
        const SqlToken &t = at(i);
        if (t.kind == Kind::Parameter) {
            argument.parameter = t.parameterName();
            return i + 1;
        }
        if (t.kind == Kind::String || t.kind == Kind::NString) {
            argument.literal = t.stringValue();
            return i + 1;
        }
        if (t.isWord("NULL")) {
            argument.literal = QVariant();
            return i + 1;
        }
        if (t.isWord("DEFAULT")) {
            argument.useDefault = true;
            return i + 1;
        }
        QString sign;
        int k = i;
        // A leading sign applies only when a token follows it; '+' is dropped and '-' is kept for
        // parsing.
        if ((t.isSymbol("-") || t.isSymbol("+")) && k + 1 < end) {
            sign = t.text == QLatin1String("-") ? QStringLiteral("-") : QString();
            ++k;
        }
        if (at(k).kind == Kind::Number) {
            const QString text = sign + at(k).text;
            bool ok = false;
            // Whole numbers become int when they fit, else qlonglong: "-5" gives int -5,
            // "3000000000" gives qlonglong; "1.5" fails toLongLong and becomes the double 1.5.
            const qlonglong whole = text.toLongLong(&ok);
            if (ok) {
                argument.literal =
                    (whole >= INT_MIN && whole <= INT_MAX) ? QVariant(int(whole)) : QVariant(whole);
            } else {
                const double real = text.toDouble(&ok);
                if (!ok)
                    unsupported(QStringLiteral("sayı %1").arg(text));
                argument.literal = real;
            }
            return k + 1;
        }
        unsupported(QStringLiteral("EXEC bağımsız değişkeni %1").arg(t.text));
    }

    // Pointers into the token list given to the constructor.
    QList<const SqlToken *> m_tokens;
    // Parallel to m_tokens: whether blanks or comments preceded each token.
    QList<bool> m_spaceBefore;
    QString m_out;
    // Set by skip() so the next appended piece gets a blank.
    bool m_pendingSpace = false;
    bool m_selectStatement = false;
    // Parameter names in placeholder order, one per occurrence.
    QStringList m_parameters;
    // Indexes of the '+' tokens that markConcatenation marked for '||'.
    QSet<int> m_concatenation;
    // Text to append before the token at a given index; count() means after the last token.
    QMap<int, QString> m_insertBefore;
};

} // namespace

EmbeddedStatement TsqlAdapter::adapt(const QString &tsql)
{
    const SqlTokens tokens = tokenizeSql(tsql);
    // The tokens local outlives the temporary Rewriter that points into it.
    return Rewriter(tokens).run();
}

} // namespace db
