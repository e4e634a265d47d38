/*
 * Implements the SQLite functions the order database's SQL calls and registers them on each
 * connection. af_EngChange folds text, two functions look up one value on the calling connection,
 * and two search helpers build an FTS5 expression and test a text for every search word. Arguments
 * are read as UTF-8, and text results are passed with SQLITE_TRANSIENT so SQLite copies them
 * before the local buffers are freed.
 */
#include "functions.h"

#include "productsearch.h"
#include "sqliteerror.h"
#include "textfold.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace server {

namespace {

std::string_view textArgument(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    // The text is fetched before the byte count, so the count is that of the UTF-8 form. A NULL
    // value gives an empty view.
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

void engChange(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // The two-argument form reaches here too; its second argument is ignored.
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string folded = foldUtf8(textArgument(argv[0]));
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

// Runs a one-value query on the function's own connection; false with the error set on failure.
bool lookup(sqlite3_context *context, const char *sql, sqlite3_value **argv, int argc,
            sqlite3_int64 *result)
{
    sqlite3 *handle = sqlite3_context_db_handle(context);
    sqlite3_stmt *statement = nullptr;
    // sqlite3_finalize on a null statement does nothing, so finalizing after a failed prepare is
    // harmless.
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(handle), -1);
        sqlite3_finalize(statement);
        return false;
    }
    // Arguments are bound in order to ?1, ?2, and so on; their number is the arity the function
    // was registered with.
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        *result = sqlite3_column_int64(statement, 0);
    } else if (rc == SQLITE_DONE) {
        *result = 0;
    } else {
        sqlite3_result_error(context, sqlite3_errmsg(handle), -1);
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    return true;
}

void discountCeiling(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_int64 ceiling = 0;
    // The CAST turns a ceiling stored as a real or as text into an integer; 12.5 becomes 12.
    if (lookup(context,
               "SELECT CAST(ISKONTO_KISIT AS INTEGER) FROM main.tb_stoksabit WHERE STOK_KODU = ?1",
               argv, argc, &ceiling))
        sqlite3_result_int64(context, ceiling);
}

void eDocument(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    sqlite3_int64 count = 0;
    // The "main." qualifier keeps the lookup on the connection's own database even when others are
    // attached.
    if (lookup(context, "SELECT COUNT(*) FROM main.TB_EBELGE WHERE BELGE_NO = ?1 AND CARI_KOD = ?2",
               argv, argc, &count))
        sqlite3_result_int64(context, count);
}

QString qtext(sqlite3_value *value)
{
    const std::string_view text = textArgument(value);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void matchExpression(sqlite3_context *context, int, sqlite3_value **argv)
{
    const QByteArray expression = ftsMatchExpression(qtext(argv[0])).toUtf8();
    // An empty expression is returned as SQL NULL, so a search text with no usable words matches
    // nothing instead of passing FTS5 an empty query.
    if (expression.isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, expression.constData(), int(expression.size()),
                            SQLITE_TRANSIENT);
}

using Words = std::vector<std::string>;

void deleteWords(void *words)
{
    delete static_cast<Words *>(words);
}

Words foldedWords(sqlite3_value *text)
{
    Words words;
    for (const QString &word : searchWords(qtext(text)))
        words.push_back(word.toStdString());
    return words;
}

void searchMatches(sqlite3_context *context, int, sqlite3_value **argv)
{
    // The words of a constant search text are folded once per statement (auxiliary data).
    auto *cached = static_cast<Words *>(sqlite3_get_auxdata(context, 0));
    // The first call of a statement folds the words. Later calls reuse them as long as SQLite
    // keeps the auxiliary data, which it does only while argument 0 stays the same.
    Words *words = cached ? cached : new Words(foldedWords(argv[0]));
    const std::string_view haystack = textArgument(argv[1]);
    bool all = true;
    for (const std::string &word : *words) {
        // Each word only has to occur somewhere as a substring, in any order. The haystack is
        // searched as given, not folded here. An empty word list yields 1.
        if (haystack.find(word) == std::string_view::npos) {
            all = false;
            break;
        }
    }
    sqlite3_result_int(context, all ? 1 : 0);
    if (!cached)
        sqlite3_set_auxdata(context, 0, words, deleteWords); // may delete at once: not used after
}

void create(sqlite3 *handle, const char *name, int argc,
            void (*function)(sqlite3_context *, int, sqlite3_value **), bool deterministic)
{
    // Deterministic functions may be factored out or used in indexes by SQLite. The two lookups
    // are left out because they read tables whose contents change.
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(handle, name, argc, flags, nullptr, function, nullptr,
                                              nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(handle, rc);
}

} // namespace

void registerServerFunctions(sqlite3 *handle)
{
    // The same function is registered for one and for two arguments, so SQL written either way
    // resolves to it.
    create(handle, "af_EngChange", 1, engChange, true);
    create(handle, "af_EngChange", 2, engChange, true);
    create(handle, "af_IskontoKisiti", 1, discountCeiling, false);
    create(handle, "af_EBelge", 2, eDocument, false);
    create(handle, "af_AramaIfadesi", 1, matchExpression, true);
    create(handle, "af_AramaUyar", 2, searchMatches, true);
}

} // namespace server
