/*
 * Test helpers that create a SQLite file through the C API and fill embedded-engine connection
 * settings, with createDatabase reporting failure as SQLite's message text instead of throwing.
 */
#include "testdatabase.h"

#include <sqlite3.h>

QString createDatabase(const QString &path, const QString &sql)
{
    sqlite3 *handle = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        const QByteArray script =
            (sql.isEmpty() ? QStringLiteral("PRAGMA user_version = 1") : sql).toUtf8();
        rc = sqlite3_exec(handle, script.constData(), nullptr, nullptr, nullptr);
    }
    // The message is read before sqlite3_close, which frees the handle it belongs to.
    if (rc != SQLITE_OK)
        message = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_close(handle);
    return message;
}

db::ConnectionSettings embeddedSettings(const QString &orderFile, const QString &erpFile)
{
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    settings.orderDatabaseFile = orderFile;
    settings.erpDatabaseFile = erpFile;
    return settings;
}
