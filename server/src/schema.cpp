/*
 * Finds the numbered SQL scripts of each database kind in the compiled-in resources, records in a
 * version table which of them a file has received, and applies the newer ones. migrations() reads
 * and sorts the scripts once per process. migrate() works on an already open handle inside one
 * write transaction. migrateFile() opens a file, registers the server functions, switches it to
 * WAL and calls migrate(). createDatabases() builds both files in a folder and then stamps the
 * settings row. Failures surface as db::DbError, with text that starts with the database kind or
 * the file path.
 */
#include "schema.h"

#include "functions.h"
#include "sqliteerror.h"
#include "sqlitehandle.h"

#include "orvendo_version.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this helper at file scope; it makes the
// server_sql resources visible under :/server/schema before the folder is listed.
static void initServerResources()
{
    Q_INIT_RESOURCE(server_sql);
}

namespace server {

namespace {

// Each database holds one row per applied script in this table, and its highest SURUM is the
// file's schema version.
const char versionTable[] = "tb_semasurum";

QString kindFolder(DatabaseKind kind)
{
    return kind == DatabaseKind::Order ? QStringLiteral(":/server/schema/order")
                                       : QStringLiteral(":/server/schema/erp");
}

// Deleter so that a handle from sqlite3_open_v2 is closed on every exit path, including when the
// open itself failed but still produced a handle.
struct HandleCloser
{
    void operator()(sqlite3 *handle) const { sqlite3_close_v2(handle); }
};
using HandlePtr = std::unique_ptr<sqlite3, HandleCloser>;

} // namespace

QString databaseKindName(DatabaseKind kind)
{
    return kind == DatabaseKind::Order ? QStringLiteral("Sipariş veritabanı")
                                       : QStringLiteral("ERP veritabanı");
}

namespace {

// Keeps only files named as digits, underscore, name, .sql and sorts them by the number, so
// 0002_x.sql comes before 0010_y.sql whatever the listing order; a file that does not match or
// cannot be opened is skipped.
QList<Migration> loadMigrations(DatabaseKind kind)
{
    initServerResources();
    static const QRegularExpression fileName(QStringLiteral("^(\\d+)_(.*)\\.sql$"));
    QList<Migration> list;
    const QDir dir(kindFolder(kind));
    for (const QString &entry : dir.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        const QRegularExpressionMatch match = fileName.match(entry);
        if (!match.hasMatch())
            continue;
        QFile file(dir.filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The digits become the version through toInt(), the rest of the name becomes the script's
        // name, and the whole file is read as UTF-8 text.
        list << Migration{match.captured(1).toInt(), match.captured(2),
                          QString::fromUtf8(file.readAll())};
    }
    std::sort(list.begin(), list.end(),
              [](const Migration &a, const Migration &b) { return a.version < b.version; });
    return list;
}

} // namespace

QList<Migration> migrations(DatabaseKind kind)
{
    // Read once: every new connection compares its files' versions with the latest one.
    static const QList<Migration> order = loadMigrations(DatabaseKind::Order);
    // Static locals are initialised once and thread-safely, so both lists are built on the first
    // call whichever kind is asked for, and each call returns a copy of the cached list.
    static const QList<Migration> erp = loadMigrations(DatabaseKind::Erp);
    return kind == DatabaseKind::Order ? order : erp;
}

int latestSchemaVersion(DatabaseKind kind)
{
    const QList<Migration> list = migrations(kind);
    // Zero when the kind has no scripts, so a file holding only an empty version table counts as
    // current.
    return list.isEmpty() ? 0 : list.last().version;
}

// Returns -1 when the table is missing and 0 when it is empty (COALESCE), so callers can tell a
// foreign or empty file from one where no script has run yet. The schema name is pasted into the
// SQL, not bound, so it must be a plain name such as main or erp.
int schemaVersion(sqlite3 *handle, const char *schemaName)
{
    const QString schema = QString::fromLatin1(schemaName);
    const QVariant exists = queryValue(
        handle, QStringLiteral("SELECT COUNT(*) FROM \"%1\".sqlite_schema WHERE type = 'table' "
                               "AND name = '%2'")
                    .arg(schema, QLatin1String(versionTable)));
    if (exists.toInt() == 0)
        return -1;
    return queryValue(handle, QStringLiteral("SELECT COALESCE(MAX(SURUM), 0) FROM \"%1\".%2")
                                  .arg(schema, QLatin1String(versionTable)))
        .toInt();
}

void migrate(sqlite3 *handle, DatabaseKind kind)
{
    const QList<Migration> list = migrations(kind);
    // BEGIN IMMEDIATE takes the write lock before the version is read, so a second process waits
    // up to its busy timeout and then sees the versions the first one recorded, instead of
    // applying the same scripts again.
    execSql(handle, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        int current = schemaVersion(handle, "main");
        // Without a version table, only a file with no objects at all is adopted and given the
        // table; any other file is refused rather than altered.
        if (current < 0) {
            const int objects =
                queryValue(handle, QStringLiteral("SELECT COUNT(*) FROM main.sqlite_schema"))
                    .toInt();
            if (objects > 0) {
                throw db::DbError(QStringLiteral("%1 bu programa ait değil: sürüm tablosu yok.")
                                      .arg(databaseKindName(kind)));
            }
            execSql(handle, QStringLiteral("CREATE TABLE %1 (SURUM INTEGER PRIMARY KEY, "
                                           "ADI TEXT NOT NULL, UYGULANMA DATETIME NOT NULL "
                                           "DEFAULT (datetime('now', 'localtime')))")
                                .arg(QLatin1String(versionTable)));
            current = 0;
        }
        // Scripts run in ascending version order, and each one's row is inserted right after it
        // inside the same transaction, so a failure also undoes every script applied earlier in
        // this call. Example: with current 3 and scripts 1 to 5, only 4 and then 5 run.
        for (const Migration &migration : list) {
            if (migration.version <= current)
                continue;
            try {
                execSql(handle, migration.sql);
            } catch (const db::DbError &error) {
                // The message starts with the database kind name, which migrateFile() checks so it
                // does not prefix the path a second time; the original error kind is kept.
                throw db::DbError(QStringLiteral("%1 şema güncellemesi %2 (%3) uygulanamadı: %4")
                                      .arg(databaseKindName(kind))
                                      .arg(migration.version)
                                      .arg(migration.name, error.text()),
                                  error.kind());
            }
            Statement record(handle, QStringLiteral("INSERT INTO %1 (SURUM, ADI) VALUES (?1, ?2)")
                                         .arg(QLatin1String(versionTable)));
            record.bind(1, migration.version);
            record.bind(2, migration.name);
            record.step();
        }
        execSql(handle, QStringLiteral("COMMIT"));
    } catch (...) {
        // Rolls back only if a transaction is still open, because SQLite can end it by itself
        // after some errors; the original exception is then rethrown unchanged.
        if (!sqlite3_get_autocommit(handle))
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void migrateFile(const QString &path, DatabaseKind kind, bool create)
{
    sqlite3 *raw = nullptr;
    // Without create, a missing file fails to open instead of being created empty.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // Owned at once, because sqlite3_open_v2 can return a handle even when it fails, and that
    // handle still has to be closed.
    HandlePtr handle(raw);
    if (rc != SQLITE_OK) {
        throw db::DbError(
            QStringLiteral("%1 açılamadı: %2 (%3)")
                .arg(databaseKindName(kind), path,
                     QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))),
            db::DbError::Kind::LostConnection);
    }
    try {
        // Waits up to 10 seconds for locks held by other connections before a statement reports
        // busy.
        sqlite3_busy_timeout(raw, 10000);
        registerServerFunctions(raw);
        // A file that can only be read is refused here, before the WAL switch and the scripts try
        // to write to it.
        if (sqlite3_db_readonly(raw, "main") == 1)
            throw sqliteError(raw, SQLITE_READONLY, QStringLiteral("read-only file"));
        const QString mode = queryValue(raw, QStringLiteral("PRAGMA journal_mode")).toString();
        // WAL mode persists in the file, so later connections to it open in WAL as well.
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            execSql(raw, QStringLiteral("PRAGMA journal_mode = WAL"));
        migrate(raw, kind);
    } catch (const db::DbError &error) {
        // Messages that already name the database kind pass through as they are; any other error
        // gets the file path in front.
        if (error.text().startsWith(databaseKindName(kind)))
            throw;
        throw db::DbError(QStringLiteral("%1: %2").arg(path, error.text()), error.kind());
    }
}

QString orderDatabaseFileName()
{
    return QStringLiteral("siparis.db");
}

QString erpDatabaseFileName()
{
    return QStringLiteral("erp.db");
}

db::ConnectionSettings createDatabases(const QString &folder)
{
    // mkpath also succeeds when the folder already exists, so running this on an existing folder
    // brings its files up to date instead of failing.
    if (!QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(folder));
    const QDir dir(folder);
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    // Absolute paths keep the settings valid whatever the working directory is later.
    settings.orderDatabaseFile =
        QFileInfo(dir.filePath(orderDatabaseFileName())).absoluteFilePath();
    settings.erpDatabaseFile = QFileInfo(dir.filePath(erpDatabaseFileName())).absoluteFilePath();
    // The order file comes first; if it throws, the ERP file is not touched.
    migrateFile(settings.orderDatabaseFile, DatabaseKind::Order, true);
    migrateFile(settings.erpDatabaseFile, DatabaseKind::Erp, true);

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(settings.orderDatabaseFile).constData(), &raw,
                    SQLITE_OPEN_READWRITE, nullptr);
    HandlePtr handle(raw);
    sqlite3_busy_timeout(raw, 10000);
    // Writes the version only into rows where it is NULL or empty, so a version already recorded
    // is never overwritten; if there are no rows, nothing changes.
    Statement version(raw, QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = ?1 "
                                          "WHERE COALESCE(VERSIYON, '') = ''"));
    version.bind(1, QStringLiteral(ORVENDO_VERSION_STRING));
    version.step();
    return settings;
}

} // namespace server
