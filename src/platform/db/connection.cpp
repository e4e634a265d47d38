/*
 * Runs statements on either an embedded SQLite file or SQL Server through QODBC, behind one
 * Connection. open picks the engine from the settings. On SQLite, query, queryList, execute and
 * callProcedure run after TsqlAdapter rewrites the T-SQL, and a procedure call goes to the
 * embedded host. On ODBC they run after ":NAME" parameters become "?". Both paths cache the
 * converted text per statement, and the SQLite path also keeps prepared queries. Transactions use
 * BEGIN IMMEDIATE, COMMIT and ROLLBACK on SQLite and the driver's calls on ODBC; a transaction
 * that cannot be ended is ended by reopening the connection.
 */
#include "connection.h"

#include "boundtext.h"
#include "dberror.h"
#include "embeddedhost.h"
#include "odbcaccess.h"
#include "sqliteaccess.h"
#include "sqlitefunctions.h"
#include "sqlitevalues.h"
#include "tsqladapter.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>

namespace db {

namespace {

// Atomic so that two constructors running at once never take the same number, keeping each
// QSqlDatabase connection name unique.
std::atomic<int> connectionCounter{0};

// Statement texts are mostly constants; the cache keeps the adapter off the hot path. Texts
// built with spliced values would grow it without end, so it is emptied when it gets large.
constexpr int statementCacheLimit = 512;

QString sqliteUri(const QString &file)
{
    // An absolute, percent-encoded file URI, so spaces and non-ASCII characters in the path
    // survive the URI form.
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

QVariant odbcValue(const QVariant &value)
{
    // An untyped null binds as a null text, which SQL Server converts to any type.
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // A typed null passes unchanged, keeping its type.
    if (value.isNull())
        return value;
    // Date-times bind as the embedded engine stores them: local time, whole seconds (QODBC
    // would send the clock time of any zone as it stands, and the milliseconds).
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        QDateTime local = value.toDateTime().toLocalTime();
        // Drops the milliseconds: 10:15:30.750 binds as 10:15:30 local time.
        local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
        return local;
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        // A bare time binds as a date-time on 1900-01-01, in whole seconds.
        return QDateTime(QDate(1900, 1, 1), QTime(time.hour(), time.minute(), time.second()));
    }
    default:
        return value;
    }
}

// A column name as the driver gave it, cut at the first NUL: a driver that counts a name's
// length in UTF-8 bytes (the SQLite ODBC driver) hands QODBC "ÖZEL_İSKONTO" with NULs after it.
QString odbcColumnName(QString name)
{
    const qsizetype nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    return name;
}

QVariant converted(QVariant value, const ProcParam &param)
{
    // The target type is the parameter's declared type, else the type of the value it was given;
    // with neither, or when the value already has it, the value returns unchanged.
    const QMetaType type = param.type.isValid() ? param.type : param.value.metaType();
    if (!type.isValid() || value.metaType() == type)
        return value;
    // A null becomes a null of the target type.
    if (value.isNull())
        return QVariant(type);
    if ((type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate) &&
        value.typeId() == QMetaType::QString) {
        // Date text from the embedded engine is parsed with its own reader first; text it cannot
        // read falls through to the generic conversion.
        const QDateTime dateTime = fromEmbeddedDateText(value.toString());
        if (dateTime.isValid()) {
            return type.id() == QMetaType::QDate ? QVariant(dateTime.date()) : QVariant(dateTime);
        }
    }
    QVariant copy = value;
    if (copy.convert(type))
        return copy;
    // A value that cannot be converted comes back in its original type rather than failing.
    return value;
}

// The FreeTDS configuration file of this process: the sections of the SQL Server connections
// that check the server's certificate (see freeTdsSection()), in a private temporary file that
// FREETDSCONF names. The driver reads it while it connects, so a connection is opened with the
// lock held.
class FreeTdsConfig
{
public:
    static FreeTdsConfig &instance()
    {
        static FreeTdsConfig config;
        return config;
    }

    QMutex mutex;

    // Adds the section (with the mutex held); false when the file cannot be written.
    bool add(const FreeTdsSection &section)
    {
        // When the file exists and the section's text is unchanged, nothing needs writing.
        if (m_file && m_sections.value(section.name) == section.text)
            return true;
        if (!m_file) {
            // QTemporaryFile replaces XXXXXX with unique characters; the static object keeps the
            // file until the process ends.
            m_file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(
                QStringLiteral("orvendo-freetds-XXXXXX.conf")));
            if (!m_file->open()) {
                m_file.reset();
                return false;
            }
        }
        // Sections are keyed by name, so a second connection with the same section name replaces
        // the text, and the file always holds every section, in key order.
        m_sections.insert(section.name, section.text);
        QByteArray bytes;
        for (const QString &text : std::as_const(m_sections))
            bytes += text.toUtf8() + '\n';
        // The file is truncated and rewritten whole; a short write or a failed flush reports
        // false.
        if (!m_file->resize(0) || !m_file->seek(0) || m_file->write(bytes) != bytes.size() ||
            !m_file->flush())
            return false;
        // Set after every successful write, so the driver reads this file on the connection that
        // follows.
        qputenv("FREETDSCONF", QFile::encodeName(m_file->fileName()));
        return true;
    }

private:
    std::unique_ptr<QTemporaryFile> m_file;
    QMap<QString, QString> m_sections;
};

} // namespace

struct Connection::Private
{
    ConnectionSettings settings;
    QString connectionName;
    QSqlDatabase database;
    // Seconds; used for busy waits and for statements given no timeout.
    int defaultTimeout = 5;
    // Set only between a successful ODBC begin and its end; on SQLite inTransaction asks the
    // engine instead.
    bool odbcTransaction = false;
    int failingCommits = 0;   // test seam, see failTransactionEndsForTesting()
    int failingRollbacks = 0;
    // Both caches are keyed by the caller's original text and are cleared by open.
    QHash<QString, EmbeddedStatement> embeddedStatements;
    QHash<QString, BoundText> odbcStatements;
    // Prepared SQLite statements, reset after every use so that no cursor stays open.
    QHash<QString, std::shared_ptr<QSqlQuery>> preparedQueries;

    bool embedded() const { return database.driverName() == QLatin1String("QSQLITE"); }
    sqlite3 *handle() const { return sqliteHandle(database); }
    // Zero or a negative request means the default: timeoutFor(0) with the default of 5 gives 5.
    int timeoutFor(int seconds) const { return seconds > 0 ? seconds : defaultTimeout; }

    void release();
    void openEmbedded();
    void openSqlServer();
    [[noreturn]] void failOpen(const DbError &error);
    void ensureOpen();
    void ensureFilesInPlace();

    const EmbeddedStatement &adapted(const QString &sql);
    const BoundText &positional(const QString &sql);

    void runSqlite(const BoundText &bound, const Params &params, int timeout, ResultSet *rows,
                   int *affected, int maxRows = 0);
    ResultSet runHostProcedure(const QString &name, ProcParams &args, int timeout);
    ResultSet runEmbeddedCall(const EmbeddedStatement &statement, const Params &params,
                              int timeout);
    void runOdbc(const QString &text, const QVariantList &values, int timeout, ResultSet *rows,
                 int *affected, QVariantList *outputs, int maxRows = 0);
    ResultSet runQuery(const QString &sql, const Params &params, int timeout, int maxRows);
    void runPlainSqlite(const char *sql, int timeout);
    // COMMIT or ROLLBACK on the engine; throws DbError when it refuses.
    void endTransaction(bool save);
    // Closes and opens the connection again: the way out of a transaction that cannot be
    // ended. False when it does not open again (it then stays closed).
    bool reset(Connection &connection) noexcept;
};

void Connection::Private::release()
{
    // Prepared queries belong to the database handle, so they are dropped before it closes.
    preparedQueries.clear();
    if (database.isValid()) {
        database.close();
        // Assigning an empty QSqlDatabase drops this object's reference, so removeDatabase finds
        // the connection no longer in use.
        database = QSqlDatabase();
    }
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    odbcTransaction = false;
}

void Connection::Private::failOpen(const DbError &error)
{
    release();
    // Every open failure releases the half-opened database first, so a later open starts from
    // nothing and isOpen is false.
    throw error;
}

void Connection::Private::openEmbedded()
{
    // A connection for an ERP company opens the ERP file; otherwise it opens the order file, and
    // the ERP file is checked further down.
    const QString file =
        settings.erpCompany ? settings.erpDatabaseFile : settings.orderDatabaseFile;
    if (file.isEmpty())
        throw DbError(QStringLiteral("Veritabanı dosyası ayarlanmamış."));
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (!database.isValid())
        failOpen(DbError(QStringLiteral("SQLite veritabanı sürücüsü (QSQLITE) yüklenemedi.")));
    if (file == QLatin1String(":memory:")) {
        // ":memory:" is passed as it stands, because in URI form with mode=rw it would name a file
        // on disk.
        database.setDatabaseName(file);
    } else {
        // mode=rw: a missing file is an error, not a new empty database.
        database.setDatabaseName(sqliteUri(file));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    }
    if (!database.open()) {
        failOpen(DbError(QStringLiteral("Veritabanı dosyası açılamadı: %1 (%2)")
                             .arg(file, database.lastError().databaseText()),
                         DbError::Kind::LostConnection));
    }
    sqlite3 *h = handle();

    // SQLite reads the file only when it first needs it: read the schema now so that a file
    // that is not a database, or is locked, fails here.
    sqlite3_busy_timeout(h, defaultTimeout * 1000);
    const int rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The low byte of the extended code is the primary result code; for example
        // SQLITE_IOERR_READ maps to SQLITE_IOERR.
        const int code = sqlite3_extended_errcode(h) & 0xff;
        const QString text = QString::fromUtf8(sqlite3_errmsg(h));
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
            failOpen(DbError(
                QStringLiteral("Dosya bir veritabanı değil ya da bozuk: %1 (%2)").arg(file, text)));
        }
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            failOpen(DbError(QStringLiteral("Veritabanı kilitli: başka bir bağlantının işi %1 "
                                            "saniyede bitmedi, zaman aşımı. %2 (%3)")
                                 .arg(defaultTimeout)
                                 .arg(file, text),
                             DbError::Kind::Timeout));
        }
        if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) {
            failOpen(
                DbError(QStringLiteral("Veritabanı dosyası açılamadı: %1 (%2)").arg(file, text),
                        DbError::Kind::LostConnection));
        }
        failOpen(
            DbError(QStringLiteral("Veritabanı dosyası kullanılamıyor: %1 (%2)").arg(file, text)));
    }
    // A file that opened read-only is refused now rather than at the first write.
    if (sqlite3_db_readonly(h, "main") == 1) {
        failOpen(DbError(
            QStringLiteral("Veritabanı dosyasına yazılamıyor (salt okunur): %1").arg(file)));
    }
    try {
        // The T-SQL functions are registered on the handle, because adapted statements call them.
        registerTsqlFunctions(h);
    } catch (const DbError &error) {
        failOpen(error);
    }

    const QString erpFile = settings.erpCompany ? QString() : settings.erpDatabaseFile;
    // A connection to the order database also needs the ERP file to exist as a file.
    if (!erpFile.isEmpty() && !QFileInfo(erpFile).isFile()) {
        failOpen(
            DbError(QStringLiteral("Veritabanı dosyası açılamadı: %1 (dosya yok)").arg(erpFile),
                    DbError::Kind::LostConnection));
    }
    if (EmbeddedHost *host = embeddedHost()) {
        try {
            // The host's preparation runs under the same busy-timeout scope as statements do.
            SqliteCommandScope scope(h, defaultTimeout);
            host->prepareConnection(database, settings);
        } catch (const DbError &error) {
            failOpen(error);
        } catch (const std::exception &error) {
            failOpen(DbError(QString::fromUtf8(error.what())));
        }
    }
}

void Connection::Private::openSqlServer()
{
    database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
    if (!database.isValid())
        failOpen(DbError(QStringLiteral("ODBC veritabanı sürücüsü (QODBC) yüklenemedi.")));
    database.setConnectOptions(odbcConnectOptions(settings));
    FreeTdsSection section;
    try {
        // Building the FreeTDS section or the connection string can throw, for example on unusable
        // settings; the database is released before the error goes on.
        section = freeTdsSection(settings);
        database.setDatabaseName(odbcConnectionString(settings));
    } catch (const DbError &error) {
        failOpen(error);
    }
    FreeTdsConfig &config = FreeTdsConfig::instance();
    // The lock is held through database.open, so no other connection rewrites the FreeTDS file
    // while the driver reads it; a connection without a section lets the lock go at once.
    QMutexLocker configLock(&config.mutex);
    if (section.name.isEmpty())
        configLock.unlock();
    else if (!config.add(section))
        failOpen(DbError(QStringLiteral("FreeTDS ayar dosyası yazılamadı (CA dosyası için).")));
    if (!database.open()) {
        // A driver that repeats the connection string must not carry the password into a
        // window, a log line or an error report.
        const DbError error = odbcError(database.lastError());
        QString text = error.text();
        if (!settings.password.isEmpty())
            text.replace(settings.password, QStringLiteral("****"));
        failOpen(DbError(text, error.kind()));
    }
}

void Connection::Private::ensureOpen()
{
    // Statements on a closed or never-opened connection fail as LostConnection.
    if (!database.isValid() || !database.isOpen()) {
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."),
                      DbError::Kind::LostConnection);
    }
}

void Connection::Private::ensureFilesInPlace()
{
    // A non-empty result names a file that is no longer at its path; releasing the connection
    // makes isOpen false before the error is thrown.
    const QString moved = movedSqliteFile(handle());
    if (moved.isEmpty())
        return;
    release();
    throw DbError(QStringLiteral("Veritabanı dosyası taşınmış ya da silinmiş: %1").arg(moved),
                  DbError::Kind::LostConnection);
}

const EmbeddedStatement &Connection::Private::adapted(const QString &sql)
{
    // The function returns a reference into the hash; a later insert can rehash it, so runQuery
    // and execute copy the statement before running it.
    auto found = embeddedStatements.constFind(sql);
    if (found != embeddedStatements.constEnd())
        return found.value();
    EmbeddedStatement statement = TsqlAdapter::adapt(sql);
    // When the cache reaches 512 entries it is emptied entirely and the new entry is inserted, so
    // it never holds more than 512.
    if (embeddedStatements.size() >= statementCacheLimit)
        embeddedStatements.clear();
    return embeddedStatements.insert(sql, std::move(statement)).value();
}

const BoundText &Connection::Private::positional(const QString &sql)
{
    auto found = odbcStatements.constFind(sql);
    if (found != odbcStatements.constEnd())
        return found.value();
    BoundText bound = positionalText(sql);
    if (odbcStatements.size() >= statementCacheLimit)
        odbcStatements.clear();
    return odbcStatements.insert(sql, std::move(bound)).value();
}

void Connection::Private::runSqlite(const BoundText &bound, const Params &params, int timeout,
                                    ResultSet *rows, int *affected, int maxRows)
{
    QVariantList values;
    values.reserve(bound.parameters.size());
    // The values are gathered before the handle is touched, so a missing parameter throws without
    // preparing anything.
    for (const QString &name : bound.parameters)
        values.append(toEmbeddedValue(parameterValue(params, name)));

    ensureFilesInPlace();
    sqlite3 *h = handle();
    SqliteCommandScope scope(h, timeout);
    std::shared_ptr<QSqlQuery> query = preparedQueries.value(bound.text);
    if (!query) {
        query = std::make_shared<QSqlQuery>(database);
        query->setForwardOnly(true);
        if (!query->prepare(bound.text))
            throw sqliteCommandError(h, query->lastError(), &scope);
        // The prepared-query cache holds at most 512 / 8 = 64 entries.
        if (preparedQueries.size() >= statementCacheLimit / 8)
            preparedQueries.clear();
        preparedQueries.insert(bound.text, query);
    }
    // Reset the statement whatever happens; a failed one is prepared anew next time.
    struct Finish
    {
        Private *d;
        const QString &text;
        QSqlQuery &query;
        // Stays true unless the end of runSqlite is reached, so any throw also drops the statement
        // from the cache.
        bool failed = true;
        ~Finish()
        {
            query.finish();
            if (failed)
                d->preparedQueries.remove(text);
        }
    } finish{this, bound.text, *query};

    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec())
        throw sqliteCommandError(h, query->lastError(), &scope);
    if (rows)
        *rows = readSqliteResult(*query, &scope, maxRows);
    if (affected)
        *affected = query->isSelect() ? -1 : query->numRowsAffected();
    finish.failed = false;
}

ResultSet Connection::Private::runHostProcedure(const QString &name, ProcParams &args, int timeout)
{
    EmbeddedHost *host = embeddedHost();
    if (!host) {
        throw DbError(QStringLiteral("Gömülü veritabanında prosedür çalıştırılamıyor: '%1' "
                                     "(sunucu bileşeni kurulu değil).")
                          .arg(name),
                      DbError::Kind::Unsupported);
    }
    if (!host->hasProcedure(name)) {
        throw DbError(QStringLiteral("Gömülü veritabanında '%1' prosedürü yok.").arg(name),
                      DbError::Kind::Unsupported);
    }
    ensureFilesInPlace();
    sqlite3 *h = handle();
    SqliteCommandScope scope(h, timeout);
    try {
        return host->callProcedure(database, name, args);
    } catch (const DbError &error) {
        // Host errors are rebuilt by sqliteHostError from the handle's state, so a busy file or a
        // lost file is reported as it is for a plain statement.
        throw sqliteHostError(h, error, scope);
    } catch (const std::exception &error) {
        throw sqliteHostError(h, DbError(QString::fromUtf8(error.what())), scope);
    }
}

ResultSet Connection::Private::runEmbeddedCall(const EmbeddedStatement &statement,
                                               const Params &params, int timeout)
{
    ProcParams args;
    args.reserve(statement.arguments.size());
    for (const EmbeddedStatement::Argument &argument : statement.arguments) {
        ProcParam param;
        param.name = argument.name;
        // An argument without a parameter name passes its literal; otherwise it takes the caller's
        // value, converted for the host.
        param.value = argument.parameter.isEmpty()
                          ? argument.literal
                          : toHostArgument(parameterValue(params, argument.parameter));
        param.type = param.value.metaType();
        // useDefault leaves the argument unset.
        param.unset = argument.useDefault;
        args.append(param);
    }
    return runHostProcedure(statement.procedure, args, timeout);
}

void Connection::Private::runOdbc(const QString &text, const QVariantList &values, int timeout,
                                  ResultSet *rows, int *affected, QVariantList *outputs,
                                  int maxRows)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Decimal and numeric columns come back as double.
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!query.prepare(text))
        throw odbcError(query.lastError(), odbcSqlState(query));
    setOdbcQueryTimeout(query, timeout);
    for (const QVariant &value : values)
        query.addBindValue(odbcValue(value));
    if (!query.exec())
        throw odbcError(query.lastError(), odbcSqlState(query));

    // Walk every result so that nothing stays pending on the connection: the first one with
    // columns is the result, the marker row carries the outputs of a procedure object.
    bool haveRows = false;
    bool haveCount = false;
    do {
        const QSqlRecord record = query.record();
        // Results with columns are read as rows; any other result is taken as an update count.
        if (query.isSelect() && record.count() > 0) {
            // A marker row is recognised by its first column's name; its remaining columns are the
            // outputs, in order.
            const bool isOutputs = record.fieldName(0) == QLatin1String(odbcOutputsMarker);
            ResultSet result;
            QStringList names;
            for (int i = 0; i < record.count(); ++i)
                names.append(odbcColumnName(record.fieldName(i)));
            result.setColumns(names);
            while (query.next()) {
                // With maxRows 200, the 201st row read sets truncated and stops; a marker result
                // is never cut short.
                if (maxRows > 0 && !isOutputs && result.rowCount() == maxRows) {
                    result.setTruncated(true);
                    break;
                }
                QVariantList row;
                row.reserve(record.count());
                for (int i = 0; i < record.count(); ++i)
                    row.append(query.value(i));
                result.appendRow(row);
            }
            if (query.lastError().type() != QSqlError::NoError)
                throw odbcError(query.lastError(), odbcSqlState(query));
            // Only the first result that is not a marker fills rows; later ones are read and
            // dropped so that nothing stays pending.
            if (isOutputs && outputs && !result.isEmpty())
                *outputs = result.row(0).mid(1);
            else if (!isOutputs && !haveRows && rows)
                *rows = result;
            haveRows = haveRows || !isOutputs;
            if (result.truncated()) {
                // Closing the cursor tells the server to stop sending the rest.
                query.finish();
                return;
            }
        } else if (!haveCount && affected) {
            *affected = query.numRowsAffected();
            haveCount = true;
        }
    } while (query.nextResult());
    // An error raised while moving to the next result is reported here.
    if (query.lastError().type() != QSqlError::NoError)
        throw odbcError(query.lastError(), odbcSqlState(query));
}

void Connection::Private::runPlainSqlite(const char *sql, int timeout)
{
    sqlite3 *h = handle();
    SqliteCommandScope scope(h, timeout);
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The engine's message and extended code are put into a QSqlError, so sqliteCommandError
        // handles it like a query's error.
        const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(h)),
                              QSqlError::StatementError,
                              QString::number(sqlite3_extended_errcode(h)));
        throw sqliteCommandError(h, error, &scope);
    }
}

Connection::Connection(const ConnectionSettings &settings, const QString &name)
    : d(std::make_unique<Private>())
{
    d->settings = settings;
    // The given name and a process-wide counter are joined into the connection name; an empty name
    // becomes "db".
    d->connectionName = QStringLiteral("orvendo-%1-%2")
                            .arg(name.isEmpty() ? QStringLiteral("db") : name)
                            .arg(++connectionCounter);
}

Connection::~Connection()
{
    d->release();
}

const ConnectionSettings &Connection::settings() const
{
    return d->settings;
}

void Connection::setSettings(const ConnectionSettings &settings)
{
    d->settings = settings;
}

void Connection::open()
{
    // open first closes and empties both statement caches, because text adapted for one engine
    // does not suit the other.
    close();
    d->embeddedStatements.clear();
    d->odbcStatements.clear();
    if (d->settings.engine == Engine::Embedded)
        d->openEmbedded();
    else
        d->openSqlServer();
}

void Connection::close()
{
    d->release();
}

bool Connection::isOpen() const
{
    return d->database.isValid() && d->database.isOpen();
}

void Connection::setDefaultTimeout(int seconds)
{
    // A non-positive value restores 5.
    d->defaultTimeout = seconds > 0 ? seconds : 5;
}

int Connection::defaultTimeout() const
{
    return d->defaultTimeout;
}

ResultSet Connection::Private::runQuery(const QString &sql, const Params &params, int timeout,
                                        int maxRows)
{
    ensureOpen();
    timeout = timeoutFor(timeout);
    ResultSet rows;
    if (embedded()) {
        // A copy, since the cached reference may not survive a later insert into the cache.
        const EmbeddedStatement statement = adapted(sql);
        if (statement.kind == EmbeddedStatement::Kind::Procedure) {
            const RowLimitScope limit(maxRows);
            return runEmbeddedCall(statement, params, timeout);
        }
        runSqlite(statement.sql, params, timeout, &rows, nullptr, maxRows);
        return rows;
    }
    const BoundText bound = positional(sql);
    QVariantList values;
    for (const QString &name : bound.parameters)
        values.append(parameterValue(params, name));
    runOdbc(bound.text, values, timeout, &rows, nullptr, nullptr, maxRows);
    return rows;
}

ResultSet Connection::query(const QString &sql, const Params &params, int timeoutSeconds)
{
    return d->runQuery(sql, params, timeoutSeconds, 0);
}

ResultSet Connection::queryList(const QString &sql, const Params &params, int timeoutSeconds)
{
    // queryList caps the rows at the setting's list row limit, while query reads them all (0).
    return d->runQuery(sql, params, timeoutSeconds, d->settings.listRowLimit);
}

int Connection::execute(const QString &sql, const Params &params, int timeoutSeconds)
{
    d->ensureOpen();
    const int timeout = d->timeoutFor(timeoutSeconds);
    int affected = -1;
    if (d->embedded()) {
        const EmbeddedStatement statement = d->adapted(sql);
        if (statement.kind == EmbeddedStatement::Kind::Procedure) {
            d->runEmbeddedCall(statement, params, timeout);
            // Procedure calls on the embedded engine report -1.
            return -1;
        }
        d->runSqlite(statement.sql, params, timeout, nullptr, &affected);
        return affected;
    }
    const BoundText bound = d->positional(sql);
    QVariantList values;
    for (const QString &name : bound.parameters)
        values.append(parameterValue(params, name));
    d->runOdbc(bound.text, values, timeout, nullptr, &affected, nullptr);
    return affected;
}

ResultSet Connection::callProcedure(const QString &name, ProcParams &params, int timeoutSeconds)
{
    d->ensureOpen();
    const int timeout = d->timeoutFor(timeoutSeconds);
    if (d->embedded()) {
        // Works on a copy whose names get '@' and whose values are converted for the host;
        // afterwards the outputs are copied back by position into the caller's parameters,
        // converted to each parameter's type.
        ProcParams args = params;
        for (ProcParam &arg : args) {
            if (!arg.name.startsWith(u'@'))
                arg.name.prepend(u'@');
            arg.value = toHostArgument(arg.value);
        }
        const ResultSet rows = d->runHostProcedure(name, args, timeout);
        for (int i = 0; i < params.size() && i < args.size(); ++i) {
            if (params.at(i).direction != ProcParam::Direction::In)
                params[i].value = converted(args.at(i).value, params.at(i));
        }
        return rows;
    }

    // On ODBC the call becomes a batch: inputs lists the indices of the parameters to bind, in
    // order, and outputs the indices that receive the marker row's values.
    const OdbcProcedureBatch batch = odbcProcedureBatch(name, params);
    QVariantList values;
    for (int index : batch.inputs)
        values.append(params.at(index).value);
    ResultSet rows;
    QVariantList outputs;
    d->runOdbc(batch.text, values, timeout, &rows, nullptr, &outputs);
    for (int i = 0; i < batch.outputs.size() && i < outputs.size(); ++i) {
        ProcParam &param = params[batch.outputs.at(i)];
        param.value = converted(outputs.at(i), param);
    }
    return rows;
}

void Connection::beginTransaction()
{
    d->ensureOpen();
    // A begin inside a transaction does nothing, so a single commit ends it.
    if (inTransaction())
        return;
    if (d->embedded()) {
        d->ensureFilesInPlace();
        // IMMEDIATE takes the write lock at the start, so a busy file fails here, within the
        // default timeout.
        d->runPlainSqlite("BEGIN IMMEDIATE", d->defaultTimeout);
        return;
    }
    if (!d->database.transaction())
        throw odbcError(d->database.lastError());
    d->odbcTransaction = true;
}

void Connection::Private::endTransaction(bool save)
{
    // The test counters make the next N commits or rollbacks throw before they reach the engine.
    int &failing = save ? failingCommits : failingRollbacks;
    if (failing > 0) {
        --failing;
        throw DbError(save ? QStringLiteral("COMMIT reddedildi (deneme).")
                           : QStringLiteral("ROLLBACK reddedildi (deneme)."));
    }
    if (embedded()) {
        runPlainSqlite(save ? "COMMIT" : "ROLLBACK", defaultTimeout);
        return;
    }
    // The flag stays set until the server has ended the transaction: a refused call leaves it
    // open, and later statements must not run in it unnoticed.
    if (!(save ? database.commit() : database.rollback()))
        throw odbcError(database.lastError());
    odbcTransaction = false;
}

bool Connection::Private::reset(Connection &connection) noexcept
{
    try {
        // An ODBC driver refuses to disconnect inside a transaction ("incomplete transaction",
        // SQLSTATE 25000), and the link it keeps would go on holding the transaction's locks:
        // the transaction is rolled back on the link itself first (SQLite's close ends it). A
        // driver that refuses that too keeps its link: it is given up and a new one opened.
        if (!embedded() && odbcTransaction)
            rollbackOdbcLink(database);
        // open closes the connection first and clears the caches; on failure the connection is
        // released and stays closed.
        connection.open();
        return true;
    } catch (...) {
        release();
        return false;
    }
}

void Connection::commit()
{
    d->ensureOpen();
    if (!inTransaction()) {
        // Throws rather than report success when there is nothing to commit.
        throw DbError(QStringLiteral("Onaylanacak açık bir veritabanı işlemi yok; değişiklikler "
                                     "kaydedilmemiş olabilir."));
    }
    try {
        d->endTransaction(true);
    } catch (const DbError &error) {
        // SQLite may keep the transaction open after a refused COMMIT (a busy file); ODBC
        // leaves it to the driver. Either way it is ended here, so its state is known.
        rollback();
        const QString text =
            QStringLiteral("Değişiklikler kaydedilemedi, işlem geri alındı: %1").arg(error.text());
        // The rollback may have reopened the connection, or failed to; a closed connection turns
        // the error into LostConnection.
        if (isOpen())
            throw DbError(text);
        throw DbError(text + QStringLiteral(" Veritabanı bağlantısı kapalı."),
                      DbError::Kind::LostConnection);
    }
}

bool Connection::rollback() noexcept
{
    // When there is nothing to end, that counts as success.
    if (!isOpen() || !inTransaction())
        return true;
    try {
        d->endTransaction(false);
        return true;
    } catch (...) {
    }
    // The transaction could not be ended on the link: closing the link ends it.
    d->reset(*this);
    // False reports that the rollback itself was refused, whether or not the reopen then worked.
    return false;
}

void Connection::failTransactionEndsForTesting(int commits, int rollbacks)
{
    d->failingCommits = commits;
    d->failingRollbacks = rollbacks;
}

bool Connection::inTransaction() const
{
    if (!isOpen())
        return false;
    if (d->embedded())
        return sqlite3_get_autocommit(d->handle()) == 0;
    return d->odbcTransaction;
}

} // namespace db
