/*
 * Splits T-SQL text into tokens by scanning once from the start and choosing a kind from the
 * current and next character. Each branch only finds the end index; push slices the text from the
 * current position, records the start and advances. Literals, quoted names and block comments are
 * closed by skipQuoted or a search for the closer, and an unclosed one throws DbError with its
 * 1-based position. The SqlToken helpers later read literal values and unquoted names back out of
 * the recorded text.
 */
#include "sqllexer.h"

#include "dberror.h"

namespace db {

namespace {

bool isWordStart(QChar c)
{
    // '#' starts a word so that a temporary-table name such as #t lexes as one Word.
    return c.isLetter() || c == u'_' || c == u'#';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Index just past a literal closed by `close`, where a doubled `close` stands for itself;
// -1 when the text ends first.
int skipQuoted(const QString &text, int from, QChar close)
{
    for (int i = from; i < text.size(); ++i) {
        if (text.at(i) != close)
            continue;
        // A doubled closer is part of the literal: in 'it''s' the quote after "it" is followed by
        // another, so both are skipped and the search goes on.
        if (i + 1 < text.size() && text.at(i + 1) == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

[[noreturn]] void unterminated(const QString &what, int position)
{
    // The position is reported 1-based.
    throw DbError(
        QStringLiteral("SQL metninde kapanmamış %1 (%2. karakter).").arg(what).arg(position + 1));
}

} // namespace

bool SqlToken::isWord(const char *word) const
{
    return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(const char *symbol) const
{
    return kind == Kind::Symbol && text == QLatin1String(symbol);
}

QString SqlToken::stringValue() const
{
    // Strips the opening "N'" or "'" and the closing quote, then undoubles quotes: 'it''s' gives
    // it's.
    const int start = kind == Kind::NString ? 2 : 1;
    QString value = text.mid(start, text.size() - start - 1);
    value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return value;
}

QString SqlToken::unquotedName() const
{
    if (kind != Kind::QuotedName)
        return text;
    QString name = text.mid(1, text.size() - 2);
    // Bracketed names escape ']' by doubling it; double-quoted names escape '"' the same way.
    if (text.startsWith(u'['))
        name.replace(QStringLiteral("]]"), QStringLiteral("]"));
    else
        name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

SqlTokens tokenizeSql(const QString &text)
{
    SqlTokens tokens;
    const int n = int(text.size());
    int i = 0;
    // Captures i by reference, so each call slices from the current position and moves i to end.
    auto push = [&](SqlToken::Kind kind, int end) {
        tokens.append(SqlToken{kind, text.mid(i, end - i), i});
        i = end;
    };
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c.isSpace()) {
            int end = i + 1;
            while (end < n && text.at(end).isSpace())
                ++end;
            push(SqlToken::Kind::Space, end);
        } else if (c == u'-' && next == u'-') {
            // A line comment stops before its newline, which then lexes as Space; with no newline
            // it runs to the end of the text.
            int end = int(text.indexOf(u'\n', i));
            push(SqlToken::Kind::Comment, end < 0 ? n : end);
        } else if (c == u'/' && next == u'*') {
            const int close = int(text.indexOf(QStringLiteral("*/"), i + 2));
            if (close < 0)
                unterminated(QStringLiteral("açıklama (/*)"), i);
            push(SqlToken::Kind::Comment, close + 2);
        } else if (c == u'\'') {
            const int end = skipQuoted(text, i + 1, u'\'');
            if (end < 0)
                unterminated(QStringLiteral("metin sabiti (')"), i);
            push(SqlToken::Kind::String, end);
        } else if ((c == u'N' || c == u'n') && next == u'\'') {
            const int end = skipQuoted(text, i + 2, u'\'');
            if (end < 0)
                unterminated(QStringLiteral("metin sabiti (N')"), i);
            push(SqlToken::Kind::NString, end);
        } else if (c == u'[' || c == u'"') {
            const int end = skipQuoted(text, i + 1, c == u'[' ? u']' : u'"');
            if (end < 0)
                unterminated(QStringLiteral("ad (%1)").arg(c), i);
            push(SqlToken::Kind::QuotedName, end);
        } else if (c == u':' && i + 1 < n && isWordStart(next)) {
            int end = i + 2;
            while (end < n && isWordChar(text.at(end)))
                ++end;
            push(SqlToken::Kind::Parameter, end);
        } else if (c == u'@') {
            int end = i + 1;
            // Further '@' are accepted so "@@ROWCOUNT" stays one Variable.
            while (end < n && (isWordChar(text.at(end)) || text.at(end) == u'@'))
                ++end;
            push(SqlToken::Kind::Variable, end);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            int end = i;
            while (end < n && (text.at(end).isDigit() || text.at(end) == u'.'))
                ++end;
            // The exponent is taken only when digits follow: "1e5" is one Number, while "1e" gives
            // Number "1" and then Word "e".
            if (end < n && (text.at(end) == u'e' || text.at(end) == u'E')) {
                int exp = end + 1;
                if (exp < n && (text.at(exp) == u'+' || text.at(exp) == u'-'))
                    ++exp;
                if (exp < n && text.at(exp).isDigit()) {
                    end = exp;
                    while (end < n && text.at(end).isDigit())
                        ++end;
                }
            }
            push(SqlToken::Kind::Number, end);
        } else if (isWordStart(c)) {
            int end = i + 1;
            while (end < n && isWordChar(text.at(end)))
                ++end;
            push(SqlToken::Kind::Word, end);
        } else {
            // Two-character operators are tried before falling back to one character; at the last
            // character mid(i, 2) has one character and matches none.
            static const char *const pairs[] = {"<>", "<=", ">=", "!=", "!<", "!>", "||", "::"};
            int end = i + 1;
            for (const char *pair : pairs) {
                if (text.mid(i, 2) == QLatin1String(pair)) {
                    end = i + 2;
                    break;
                }
            }
            push(SqlToken::Kind::Symbol, end);
        }
    }
    return tokens;
}

} // namespace db
