/*
 * Maps an SQLite result code to a db::DbError whose Turkish message tells the user what to do,
 * keeps SQLite's detail in parentheses, and marks timeouts and lost files with their own error
 * kinds.
 */
#include "sqliteerror.h"

#include <sqlite3.h>

namespace server {

db::DbError sqliteError(sqlite3 *handle, int resultCode, const QString &text)
{
    QString detail = text;
    // An empty `text` falls back to the handle's last message, or to the generic text of the code
    // when there is no handle.
    if (detail.isEmpty())
        detail = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(resultCode));

    // Masking with 0xff reduces an extended code to its primary code, so SQLITE_IOERR_READ, for
    // example, lands in the SQLITE_IOERR case.
    switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
        return db::DbError(
            QStringLiteral("Dosya bir veritabanı değil ya da bozuk (%1).").arg(detail));
    case SQLITE_CORRUPT:
        return db::DbError(QStringLiteral("Veritabanı dosyası bozuk (%1).").arg(detail));
    case SQLITE_READONLY:
        return db::DbError(
            QStringLiteral("Veritabanı dosyasına yazılamıyor, dosya salt okunur (%1).")
                .arg(detail));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return db::DbError(QStringLiteral("Veritabanı başka bir işlem tarafından kilitli, "
                                          "biraz sonra tekrar deneyin (%1).")
                               .arg(detail));
    case SQLITE_INTERRUPT:
        return db::DbError(QStringLiteral("Komut zaman aşımına uğradı (%1).").arg(detail),
                           db::DbError::Kind::Timeout);
    // Open and I/O failures carry only SQLite's own text and are marked LostConnection; the busy,
    // corrupt and read-only cases keep the default kind.
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return db::DbError(detail, db::DbError::Kind::LostConnection);
    default:
        return db::DbError(detail);
    }
}

} // namespace server
