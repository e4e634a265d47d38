/*
 * Gets at SQLite beneath Qt's QSQLITE driver: pulls the raw sqlite3 and sqlite3_stmt handles out
 * of Qt's objects, bounds one command's run time, classifies failures into DbError kinds and reads
 * a finished query into a ResultSet. A caller builds a SqliteCommandScope around a command, runs
 * it, reads rows with readSqliteResult, and on failure passes the scope to sqliteCommandError or
 * sqliteHostError so an interruption caused by the scope's deadline is reported as a timeout.
 * Errors are classified with SQLite's extended error code, which is read from the connection
 * handle.
 */
#include "sqliteaccess.h"

#include "sqlitevalues.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace db {

namespace {

// Qt returns driver and result handles as a QVariant holding a pointer, with the C type name as
// its type name. A handle from any other driver has another name, so it gives nullptr instead of
// being misread as a SQLite pointer.
template<typename Pointer> Pointer pointerIn(const QVariant &handle, const char *typeName)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<const Pointer *>(handle.constData());
}

QString explained(const QString &explanation, const QString &driverText)
{
    // Puts the driver's own text in brackets after the explanation; with no driver text the
    // explanation stands alone.
    return driverText.isEmpty() ? explanation
                                : QStringLiteral("%1 (%2)").arg(explanation, driverText);
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    if (!database.driver())
        return nullptr;
    // A database with no driver (invalid or never opened) has no handle to unwrap.
    return pointerIn<sqlite3 *>(database.driver()->handle(), "sqlite3*");
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    if (!query.result())
        return nullptr;
    return pointerIn<sqlite3_stmt *>(query.result()->handle(), "sqlite3_stmt*");
}

// The deadline starts counting here, so the command should be started right after the scope is
// built.
SqliteCommandScope::SqliteCommandScope(sqlite3 *handle, int timeoutSeconds)
    : m_handle(handle)
    , m_timeoutSeconds(timeoutSeconds)
    , m_deadline(qint64(timeoutSeconds) * 1000)
{
    // SQLite takes the busy timeout in milliseconds: 30 seconds becomes 30000, and a locked
    // database is retried for that long before the command fails with SQLITE_BUSY.
    sqlite3_busy_timeout(m_handle, timeoutSeconds * 1000);
    // SQLite calls onProgress about every 1000 virtual machine instructions, so the deadline is
    // checked while a long statement runs and not only between statements.
    sqlite3_progress_handler(m_handle, 1000, &SqliteCommandScope::onProgress, this);
}

SqliteCommandScope::~SqliteCommandScope()
{
    // Removes the handler, since it holds this object's address, which would dangle once the scope
    // is gone.
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

// A nonzero return makes SQLite stop the statement with SQLITE_INTERRUPT; m_timedOut records that
// the interruption came from the deadline.
int SqliteCommandScope::onProgress(void *scope)
{
    auto *self = static_cast<SqliteCommandScope *>(scope);
    if (self->m_deadline.hasExpired()) {
        self->m_timedOut = true;
        return 1;
    }
    return 0;
}

QString movedSqliteFile(sqlite3 *handle)
{
    // Walks the connection's schemas by index (0 is main, 1 is temp, then attached ones) until
    // sqlite3_db_name returns null past the last one.
    for (int i = 0;; ++i) {
        const char *name = sqlite3_db_name(handle, i);
        if (!name)
            return QString();
        const char *file = sqlite3_db_filename(handle, name);
        if (!file || !*file)
            continue; // temp and in-memory databases
        // SQLITE_FCNTL_HAS_MOVED sets moved to nonzero when the file behind that schema was
        // renamed or deleted after it was opened; a schema whose file control fails is passed
        // over.
        int moved = 0;
        if (sqlite3_file_control(handle, name, SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
            moved) {
            return QString::fromUtf8(file);
        }
    }
}

namespace {

DbError timeoutError(const SqliteCommandScope *scope, const QString &driverText)
{
    const QString explanation = scope
                                    ? QStringLiteral("Komut %1 saniyede tamamlanamadı, zaman "
                                                     "aşımı.")
                                          .arg(scope->timeoutSeconds())
                                    : QStringLiteral("Komut zamanında tamamlanamadı, zaman aşımı.");
    return DbError(explained(explanation, driverText), DbError::Kind::Timeout);
}

DbError lockedError(const SqliteCommandScope *scope, const QString &driverText)
{
    // A lock held past the wait is reported with the Timeout kind as well, so callers treat both
    // as the command running out of time.
    const QString explanation = scope ? QStringLiteral("Veritabanı kilitli: başka bir bağlantının "
                                                       "işi %1 saniyede bitmedi, zaman aşımı.")
                                            .arg(scope->timeoutSeconds())
                                      : QStringLiteral("Veritabanı kilitli: başka bir bağlantının "
                                                       "işi bitmedi, zaman aşımı.");
    return DbError(explained(explanation, driverText), DbError::Kind::Timeout);
}

DbError movedError(const QString &file, const QString &driverText)
{
    return DbError(
        explained(QStringLiteral("Veritabanı dosyası taşınmış ya da silinmiş: %1").arg(file),
                  driverText),
        DbError::Kind::LostConnection);
}

} // namespace

DbError sqliteCommandError(sqlite3 *handle, const QSqlError &error, const SqliteCommandScope *scope)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // The extended code comes from the handle when there is one; without it the driver's native
    // code text is parsed, and text that is not a number gives 0.
    const int code = handle ? sqlite3_extended_errcode(handle) : error.nativeErrorCode().toInt();
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    // Checked first: an interruption by the scope's progress handler ends in SQLITE_INTERRUPT and
    // must not be mistaken for a general error.
    if ((scope && scope->timedOut()) || primary == SQLITE_INTERRUPT)
        return timeoutError(scope, text);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return lockedError(scope, text);
    const QString moved = handle ? movedSqliteFile(handle) : QString();
    // SQLITE_READONLY_DBMOVED is a full extended code, so it is compared with the whole code
    // rather than the primary one.
    if (!moved.isEmpty() || code == SQLITE_READONLY_DBMOVED)
        return movedError(moved, text);
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        return DbError(explained(QStringLiteral("Veritabanı dosyası açılamadı"), text),
                       DbError::Kind::LostConnection);
    }
    return DbError(text, DbError::Kind::General);
}

DbError sqliteHostError(sqlite3 *handle, const DbError &error, const SqliteCommandScope &scope)
{
    // An Unsupported error says nothing about the connection, so it is passed on as it stands.
    if (error.kind() == DbError::Kind::Unsupported)
        return error;
    const int primary = sqlite3_extended_errcode(handle) & 0xff;
    // When the scope's deadline fired, the error is rewritten with the timeout's seconds; a
    // Timeout the host raised by itself is kept unchanged.
    if (scope.timedOut() || error.kind() == DbError::Kind::Timeout)
        return scope.timedOut() ? timeoutError(&scope, error.text()) : error;
    // The host's error may not have left a code on the connection, so SQLite's lock message in the
    // text counts as well.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
        error.text().contains(QLatin1String("database is locked"))) {
        return lockedError(&scope, error.text());
    }
    const QString moved = movedSqliteFile(handle);
    if (!moved.isEmpty())
        return movedError(moved, error.text());
    if (isLostConnectionText(error.text()))
        return DbError(error.text(), DbError::Kind::LostConnection);
    return error;
}

ResultSet readSqliteResult(QSqlQuery &query, const SqliteCommandScope *scope, int maxRows)
{
    const QSqlRecord record = query.record();
    const int columns = record.count();
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names.append(record.fieldName(i));
    ResultSet result(names);

    // 0: as read; 1: a declared date column; 2: computed, date text turns into a date.
    QList<int> dateMode(columns, 0);
    // Declared types are only available through the raw statement; without one every column keeps
    // mode 0 and values come back as read.
    if (sqlite3_stmt *statement = sqliteStatement(query)) {
        for (int i = 0; i < columns; ++i) {
            // SQLite gives no declared type for an expression or computed column, so such a column
            // gets mode 2 and only text that looks like a date is converted.
            const char *declared = sqlite3_column_decltype(statement, i);
            if (!declared) {
                dateMode[i] = 2;
                continue;
            }
            if (qstricmp(declared, "DATETIME") == 0 || qstricmp(declared, "DATE") == 0 ||
                qstricmp(declared, "SMALLDATETIME") == 0 || qstricmp(declared, "DATETIME2") == 0) {
                dateMode[i] = 1;
            }
        }
    }

    while (query.next()) {
        // The limit is tested after next() has found another row, so truncated is set only when a
        // row beyond the limit exists: with maxRows 2 and exactly two rows the loop ends through
        // next() and the mark stays false.
        if (maxRows > 0 && result.rowCount() == maxRows) {
            result.setTruncated(true);
            break;
        }
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            QVariant value = query.value(i);
            // Only text values are looked at; a date stored as a number stays a number.
            if (dateMode.at(i) != 0 && value.typeId() == QMetaType::QString) {
                if (value.isNull()) {
                    // A null in a declared date column becomes a null QDateTime so every value of
                    // the column has the same type; in a computed column it stays a null string.
                    if (dateMode.at(i) == 1)
                        value = QVariant(QMetaType::fromType<QDateTime>());
                } else {
                    const QString text = value.toString();
                    if (dateMode.at(i) == 1 || isEmbeddedDateText(text)) {
                        const QDateTime dateTime = fromEmbeddedDateText(text);
                        // Text that does not parse stays as text rather than becoming an invalid
                        // date.
                        if (dateTime.isValid())
                            value = dateTime;
                    }
                }
            }
            row.append(value);
        }
        result.appendRow(row);
    }
    // next() also returns false when stepping fails, so the last error tells a finished read from
    // a broken one and a partly read result is never returned.
    if (query.lastError().type() != QSqlError::NoError) {
        sqlite3 *handle =
            query.driver() ? pointerIn<sqlite3 *>(query.driver()->handle(), "sqlite3*") : nullptr;
        throw sqliteCommandError(handle, query.lastError(), scope);
    }
    return result;
}

} // namespace db
