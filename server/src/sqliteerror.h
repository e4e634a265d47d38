#pragma once

#include "platform/db/dberror.h"

#include <QString>

struct sqlite3;

namespace server {

// A DbError for an SQLite result code, in words the user can act on, with SQLite's own text
// in brackets. `text` overrides the handle's last message.
db::DbError sqliteError(sqlite3 *handle, int resultCode, const QString &text = QString());

} // namespace server
