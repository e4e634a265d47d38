/*
 * Loads many rows through one prepared INSERT. The constructor builds it from a table name and
 * column list. Each typed binder fills the next ? placeholder from left to right, using m_column.
 * row() executes the statement, resets it and rewinds to the first column. exec runs free SQL text
 * and throws with SQLite's message.
 */
#include "bulkinsert.h"

#include "server/src/sqliteerror.h"

#include <sqlite3.h>

namespace server::demo {

BulkInsert::BulkInsert(sqlite3 *handle, std::string_view table,
                       const std::vector<std::string> &columns)
    : m_handle(handle)
{
    // Table t with columns {A, B} gives "INSERT INTO t (A, B) VALUES (?, ?)".
    std::string sql = "INSERT INTO " + std::string(table) + " (";
    std::string values;
    for (size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + columns[i];
        values += (i ? ", ?" : "?");
    }
    sql += ") VALUES (" + values + ")";
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be reused for many rows.
    const int rc = sqlite3_prepare_v3(handle, sql.c_str(), int(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(handle, rc);
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(m_statement);
}

BulkInsert &BulkInsert::text(std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string_view may end right
    // after the call.
    sqlite3_bind_text(m_statement, m_column++, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

BulkInsert &BulkInsert::integer(std::int64_t value)
{
    sqlite3_bind_int64(m_statement, m_column++, value);
    return *this;
}

BulkInsert &BulkInsert::real(double value)
{
    sqlite3_bind_double(m_statement, m_column++, value);
    return *this;
}

BulkInsert &BulkInsert::null()
{
    sqlite3_bind_null(m_statement, m_column++);
    return *this;
}

BulkInsert &BulkInsert::blob(const QByteArray &value)
{
    sqlite3_bind_blob(m_statement, m_column++, value.constData(), int(value.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

void BulkInsert::row()
{
    const int rc = sqlite3_step(m_statement);
    // Resetting before the error check leaves the statement reusable even when row() throws. A
    // reset keeps the bindings, so a column that is not bound again keeps its previous value.
    sqlite3_reset(m_statement);
    m_column = 1;
    if (rc != SQLITE_DONE)
        throw sqliteError(m_handle, rc);
}

void exec(sqlite3 *handle, std::string_view sql)
{
    const std::string text(sql);
    char *message = nullptr;
    const int rc = sqlite3_exec(handle, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString detail = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        // The message is freed once detail holds a copy; sqlite3_free does nothing for a null
        // pointer.
        sqlite3_free(message);
        throw sqliteError(handle, rc, detail);
    }
}

} // namespace server::demo
