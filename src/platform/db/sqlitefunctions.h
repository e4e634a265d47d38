#pragma once

struct sqlite3;

namespace db {

// Registers the T-SQL functions the adapter relies on (GETDATE, DATEADD, DATEDIFF, YEAR,
// MONTH, DAY, LEN, tsql_left, tsql_right, tsql_bit, tsql_datetime, tsql_date; see README.md) on
// one embedded connection. Throws DbError when SQLite refuses one.
void registerTsqlFunctions(sqlite3 *handle);

} // namespace db
