/*
 * Turns outside text into LIKE patterns whose wildcard signs match literally, and rewrites T-SQL
 * bracket patterns for SQLite's LIKE with a backslash escape. All three functions walk the text
 * one character at a time.
 */
#include "likepattern.h"

namespace db {

namespace {

bool isLikeSign(QChar c)
{
    return c == u'%' || c == u'_' || c == u'[' || c == u'\\';
}

} // namespace

QString likeContainsPattern(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() + 8);
    // Example: 50%_a gives %50\%\_a%. The backslash itself is escaped too, since it is the ESCAPE
    // sign.
    pattern += u'%';
    for (const QChar c : text) {
        if (isLikeSign(c))
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QString likeStartsWithBracketed(const QString &code)
{
    QString pattern;
    pattern.reserve(code.size() + 8);
    for (const QChar c : code) {
        if (c == u'%' || c == u'_' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QString tsqlLikeToSqlite(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'[') {
            // Searching from i + 2 lets ']' be the class's first character, so "[]]" yields a
            // literal ']'. A '[' with no closing bracket is kept as a literal '['.
            const qsizetype close = pattern.indexOf(u']', i + 2);
            if (close < 0) {
                out += QStringLiteral("\\[");
                continue;
            }
            const QString inner = pattern.mid(i + 1, close - i - 1);
            if (inner.size() == 1) {
                if (isLikeSign(inner.at(0)))
                    out += u'\\';
                out += inner;
            } else {
                out += u'_';
            }
            i = close;
        } else if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace db
