#pragma once

#include "platform/db/connectionsettings.h"

#include <QList>
#include <QString>

struct sqlite3;

namespace server {

enum class DatabaseKind { Order, Erp };

// One versioned schema script: server/schema/<order|erp>/NNNN_name.sql, NNNN the version.
struct Migration
{
    int version = 0;
    QString name;
    QString sql;
};

// "Sipariş veritabanı" / "ERP veritabanı", for messages.
QString databaseKindName(DatabaseKind kind);

// The scripts of a database in version order.
QList<Migration> migrations(DatabaseKind kind);
int latestSchemaVersion(DatabaseKind kind);

// The version recorded in a schema of the connection ("main", "erp"); -1 when the schema has no
// version table (not a database of this program, or an empty file).
int schemaVersion(sqlite3 *handle, const char *schemaName);

// Applies the pending scripts to the main schema of the handle, in one transaction that waits
// for the write lock, so that two processes upgrading at once apply each script once.
// Throws db::DbError; a non-empty database without the version table is refused.
void migrate(sqlite3 *handle, DatabaseKind kind);

// Opens a database file (creating it when `create`), switches it to WAL and applies the pending
// scripts.
void migrateFile(const QString &path, DatabaseKind kind, bool create);

// File names of the two databases inside a folder.
QString orderDatabaseFileName();
QString erpDatabaseFileName();

// Creates (or brings up to date) the order and ERP database files in `folder` and returns the
// settings of an embedded connection to them. A new settings row gets the program's version.
db::ConnectionSettings createDatabases(const QString &folder);

} // namespace server
