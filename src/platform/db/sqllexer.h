#pragma once

#include <QList>
#include <QString>

namespace db {

// One token of a T-SQL statement text. The lexer knows string literals (also N'..'), quoted
// names ([..] and ".."), comments, ":NAME" parameters and "@NAME" variables, so that the
// callers never look inside a literal or a comment.
struct SqlToken
{
    enum class Kind {
        Space,      // blanks and line breaks
        Comment,    // -- to the end of the line, or /* .. */
        String,     // '..' with '' inside
        NString,    // N'..'
        QuotedName, // [..] or ".."
        Word,       // a name or a keyword (letters, digits, _, $, #)
        Number,     // 12, 1.5, .5, 1e3
        Parameter,  // :NAME
        Variable,   // @NAME or @@NAME
        Symbol      // operators and punctuation: ( ) , . ; = <> <= >= != + - * / % ...
    };

    Kind kind = Kind::Symbol;
    QString text; // as written
    int position = 0;

    bool isWord(const char *word) const;     // a Word equal to word, case-insensitive
    bool isSymbol(const char *symbol) const; // a Symbol equal to symbol
    bool isSignificant() const { return kind != Kind::Space && kind != Kind::Comment; }
    QString parameterName() const { return text.mid(1); } // for Parameter
    QString stringValue() const;                          // for String, NString
    QString unquotedName() const;                         // for QuotedName and Word
};

using SqlTokens = QList<SqlToken>;

// Splits a statement into tokens, whitespace and comments included, so that joining the texts
// gives the input back. Throws DbError for an unterminated literal, name or comment.
SqlTokens tokenizeSql(const QString &text);

} // namespace db
