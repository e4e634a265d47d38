#pragma once

#include <QString>

namespace db {

// LIKE patterns built from outside text (what a user typed, a code read from the database), so
// that its '%', '_' and '[' match themselves.

// "%text%" for a statement of the program's own that ends its LIKE with ESCAPE '\' (both
// engines understand that form).
QString likeContainsPattern(const QString &text);

// "code%" for a procedure of the server whose LIKE has no ESCAPE clause: the signs are put in
// brackets ("[%]", "[_]", "[[]"), which is how T-SQL matches them literally.
QString likeStartsWithBracketed(const QString &code);

// A T-SQL LIKE pattern as SQLite's LIKE ... ESCAPE '\' reads it: a one-character bracket class
// ("[_]") becomes that character, taken literally; a wider class ("[a-c]", "[^x]") becomes '_',
// one character of any kind, which the embedded stand-in accepts as near enough.
QString tsqlLikeToSqlite(const QString &pattern);

} // namespace db
