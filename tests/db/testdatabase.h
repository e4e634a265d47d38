#pragma once

#include "platform/db/connectionsettings.h"

#include <QString>

// Creates a SQLite database file at path and runs sql (several statements) in it, with the
// raw SQLite API. Returns an empty text on success, SQLite's message otherwise.
QString createDatabase(const QString &path, const QString &sql = QString());

// Settings of the embedded engine on the given files.
db::ConnectionSettings embeddedSettings(const QString &orderFile,
                                        const QString &erpFile = QString());
