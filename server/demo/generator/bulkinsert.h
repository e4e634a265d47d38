#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server::demo {

// One prepared INSERT for loading many rows fast: bind the columns in order, then row().
class BulkInsert
{
public:
    BulkInsert(sqlite3 *handle, std::string_view table, const std::vector<std::string> &columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    BulkInsert &text(std::string_view value);
    BulkInsert &integer(std::int64_t value);
    BulkInsert &real(double value);
    BulkInsert &null();
    BulkInsert &blob(const QByteArray &value);
    void row(); // throws db::DbError

private:
    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    int m_column = 1;
};

// Runs SQL text on a raw handle; throws db::DbError.
void exec(sqlite3 *handle, std::string_view sql);

} // namespace server::demo
