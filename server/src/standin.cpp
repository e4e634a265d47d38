#include "standin.h"

#include "builtinprocedures.h"
#include "functions.h"
#include "procedurecall.h"
#include "schema.h"
#include "sqliteerror.h"
#include "sqlitehandle.h"

#include "platform/db/connectionsettings.h"
#include "platform/db/dberror.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace server {

namespace {

const char savepointName[] = "orvendo_yordam";

// The most of a database file read through a memory map (address space, not memory: the pages
// are the system's file cache). SQLite caps it at its own compile-time maximum.
const qint64 mmapBytes = qint64(1) << 30;

// Reads the schema once, so that a damaged or foreign file fails here with its name, and
// checks that the file can be written (unless it is attached read-only on purpose). Returns the
// schema version.
int checkSchema(sqlite3 *handle, const char *schema, DatabaseKind kind, bool writable = true)
{
    const QString file = QString::fromUtf8(sqlite3_db_filename(handle, schema));
    try {
        if (writable && sqlite3_db_readonly(handle, schema) == 1) {
            throw sqliteError(handle, SQLITE_READONLY,
                              QStringLiteral("attempt to write a readonly database"));
        }
        queryValue(handle,
                   QStringLiteral("PRAGMA \"%1\".schema_version").arg(QString::fromLatin1(schema)));
        const int version = schemaVersion(handle, schema);
        if (version < 0) {
            throw db::DbError(QStringLiteral("dosya boş ya da bu programın veritabanı değil "
                                             "(sürüm tablosu yok)."));
        }
        return version;
    } catch (const db::DbError &error) {
        throw db::DbError(QStringLiteral("%1 kullanılamıyor: %2. %3")
                              .arg(databaseKindName(kind), file, error.text()),
                          error.kind());
    }
}

// "file:/path/erp.db?mode=ro" (the handle must accept URI file names).
QString readOnlyUri(const QString &file)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=ro");
}

bool sameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

db::DbError inProcedure(const QString &name, const db::DbError &error)
{
    if (error.text().startsWith(name + QLatin1Char(':')))
        return error;
    return db::DbError(QStringLiteral("%1: %2").arg(name, error.text()), error.kind());
}

} // namespace

StandIn::StandIn() = default;

ProcedureRegistry &StandIn::registry() const
{
    std::call_once(m_registered, [this] { registerBuiltinProcedures(m_procedures); });
    return m_procedures;
}

void StandIn::prepareConnection(QSqlDatabase &database, const db::ConnectionSettings &settings)
{
    if (settings.erpCompany)
        prepareErpCompanyHandle(sqliteHandle(database));
    else
        prepareHandle(sqliteHandle(database), settings.erpDatabaseFile);
}

void StandIn::prepareErpCompanyHandle(sqlite3 *handle)
{
    if (queryValue(handle, QStringLiteral("PRAGMA busy_timeout")).toInt() <= 0)
        sqlite3_busy_timeout(handle, 5000);
    registerServerFunctions(handle);
    const QString erpFile = QString::fromUtf8(sqlite3_db_filename(handle, "main"));
    const int version = checkSchema(handle, "main", DatabaseKind::Erp);
    const QString mode = queryValue(handle, QStringLiteral("PRAGMA main.journal_mode")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        execSql(handle, QStringLiteral("PRAGMA main.journal_mode = WAL"));
    execSql(handle, QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (version < latestSchemaVersion(DatabaseKind::Erp))
        migrateFile(erpFile, DatabaseKind::Erp, false);
}

void StandIn::prepareHandle(sqlite3 *handle, const QString &erpDatabaseFile)
{
    if (queryValue(handle, QStringLiteral("PRAGMA busy_timeout")).toInt() <= 0)
        sqlite3_busy_timeout(handle, 5000);
    registerServerFunctions(handle);

    const QString orderFile = QString::fromUtf8(sqlite3_db_filename(handle, "main"));
    int orderVersion = checkSchema(handle, "main", DatabaseKind::Order);
    const QString mode = queryValue(handle, QStringLiteral("PRAGMA main.journal_mode")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        execSql(handle, QStringLiteral("PRAGMA main.journal_mode = WAL"));
    execSql(handle, QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Up to 64 MB of pages per connection: lookups by key spread over a large catalogue (the
    // watch list's arrivals, basket lines) stay in memory from one call to the next.
    execSql(handle, QStringLiteral("PRAGMA main.cache_size = -65536"));
    // Pages are read through a memory map rather than copied by read calls: a long list's
    // thousands of lookups by key cost about half as much.
    execSql(handle, QStringLiteral("PRAGMA main.mmap_size = %1").arg(mmapBytes));

    int erpVersion = -1;
    const bool attach = !erpDatabaseFile.isEmpty() && !sameFile(erpDatabaseFile, orderFile);
    if (attach) {
        if (!sqlite3_db_filename(handle, "erp")) {
            if (!QFileInfo(erpDatabaseFile).isFile()) {
                throw db::DbError(
                    QStringLiteral("ERP veritabanı dosyası bulunamadı: %1").arg(erpDatabaseFile),
                    db::DbError::Kind::LostConnection);
            }
            // Read-only: an order connection's transaction (BEGIN IMMEDIATE) then takes no
            // lock on the ERP file, and a statement that writes an ERP table fails loudly. ERP
            // writes go through the ERP company's own connection (the ERP bridge).
            try {
                Statement statement(handle, QStringLiteral("ATTACH DATABASE ?1 AS erp"));
                statement.bind(1, readOnlyUri(erpDatabaseFile));
                statement.step();
                if (sqlite3_db_readonly(handle, "erp") != 1) {
                    execSql(handle, QStringLiteral("DETACH DATABASE erp"));
                    throw db::DbError(QStringLiteral("bağlantı URI dosya adlarını kabul etmiyor, "
                                                     "dosya salt okunur bağlanamadı"));
                }
            } catch (const db::DbError &error) {
                throw db::DbError(
                    QStringLiteral("%1 kullanılamıyor: %2. %3")
                        .arg(databaseKindName(DatabaseKind::Erp), erpDatabaseFile, error.text()),
                    error.kind());
            }
        }
        erpVersion = checkSchema(handle, "erp", DatabaseKind::Erp, false);
        execSql(handle, QStringLiteral("PRAGMA erp.mmap_size = %1").arg(mmapBytes));
    }

    // Bring older files up to date (another process may be doing the same: each script runs
    // once, under the write lock).
    if (orderVersion < latestSchemaVersion(DatabaseKind::Order))
        migrateFile(orderFile, DatabaseKind::Order, false);
    if (attach && erpVersion < latestSchemaVersion(DatabaseKind::Erp))
        migrateFile(erpDatabaseFile, DatabaseKind::Erp, false);
}

bool StandIn::hasProcedure(const QString &name) const
{
    return registry().find(name) != nullptr;
}

db::ResultSet StandIn::callProcedure(QSqlDatabase &database, const QString &name,
                                     db::ProcParams &args)
{
    return callProcedure(sqliteHandle(database), name, args);
}

db::ResultSet StandIn::callProcedure(sqlite3 *handle, const QString &name, db::ProcParams &args)
{
    const std::shared_ptr<const Procedure> procedure = registry().find(name);
    if (!procedure) {
        throw db::DbError(QStringLiteral("'%1' adlı saklı yordam bulunamadı.").arg(name.trimmed()),
                          db::DbError::Kind::Unsupported);
    }
    const QString &procName = procedure->name;
    const QList<ParamDecl> &params = procedure->params;

    // Arguments to parameters: positional ones first, then named ones in any order.
    ProcedureCall call(handle, *procedure);
    call.setRowLimit(db::requestedRowLimit());
    QList<int> target(args.size(), -1);
    QList<bool> supplied(params.size(), false);
    int position = 0;
    bool namedSeen = false;
    for (int i = 0; i < args.size(); ++i) {
        const db::ProcParam &arg = args.at(i);
        int index = -1;
        if (arg.name.trimmed().isEmpty()) {
            if (namedSeen) {
                throw db::DbError(QStringLiteral("%1: adsız argümanlar adlı argümanlardan önce "
                                                 "gelmelidir.")
                                      .arg(procName));
            }
            if (position >= params.size()) {
                throw db::DbError(QStringLiteral("%1: en fazla %2 argüman alır, %3 verildi.")
                                      .arg(procName)
                                      .arg(params.size())
                                      .arg(args.size()));
            }
            index = position++;
        } else {
            namedSeen = true;
            index = procedure->indexOf(arg.name);
            if (index < 0) {
                throw db::DbError(QStringLiteral("%1: @%2 adında bir parametre yok.")
                                      .arg(procName, QString(arg.name).remove(QLatin1Char('@'))));
            }
        }
        const ParamDecl &param = params.at(index);
        if (supplied.at(index))
            throw db::DbError(QStringLiteral("%1: @%2 iki kez verildi.").arg(procName, param.name));
        if (arg.direction != db::ProcParam::Direction::In && !param.output) {
            throw db::DbError(
                QStringLiteral("%1: @%2 bir çıkış parametresi değil.").arg(procName, param.name));
        }
        supplied[index] = true;
        target[i] = index;
        if (arg.unset)
            call.setValue(param.name, param.hasDefault ? param.defaultValue : QVariant());
        else
            call.setValue(param.name, coerceArgument(procName, param, arg.value));
    }
    for (int p = 0; p < params.size(); ++p) {
        if (supplied.at(p))
            continue;
        const ParamDecl &param = params.at(p);
        if (!param.hasDefault && !param.output) {
            throw db::DbError(
                QStringLiteral("%1: @%2 parametresi verilmedi.").arg(procName, param.name));
        }
        call.setValue(param.name, param.defaultValue);
    }

    // One unit: its own transaction, or a savepoint inside the client's.
    const bool own = sqlite3_get_autocommit(handle) != 0;
    const QString savepoint = QString::fromLatin1(savepointName);
    const QString begin = own ? QString::fromLatin1(procedure->writes ? "BEGIN IMMEDIATE" : "BEGIN")
                              : QStringLiteral("SAVEPOINT ") + savepoint;
    const QString end = own ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint;
    const auto undo = [&] {
        if (own) {
            if (!sqlite3_get_autocommit(handle))
                sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            // Fails harmlessly when SQLite has already rolled the whole transaction back.
            const QByteArray text =
                QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint).toUtf8();
            sqlite3_exec(handle, text.constData(), nullptr, nullptr, nullptr);
        }
    };
    db::ResultSet result;
    try {
        execSql(handle, begin);
    } catch (const db::DbError &error) {
        throw inProcedure(procName, error);
    }
    try {
        result = procedure->function ? procedure->function(call) : call.run(procedure->sqlBody);
        execSql(handle, end);
    } catch (const db::DbError &error) {
        undo();
        throw inProcedure(procName, error);
    } catch (const std::exception &error) {
        undo();
        throw db::DbError(QStringLiteral("%1: %2").arg(procName, QString::fromUtf8(error.what())));
    }

    for (int i = 0; i < args.size(); ++i) {
        db::ProcParam &arg = args[i];
        if (arg.direction == db::ProcParam::Direction::In)
            continue;
        const ParamDecl &param = params.at(target.at(i));
        QVariant value = outputValue(param, call.value(param.name));
        if (arg.type.isValid() && value.metaType() != arg.type) {
            QVariant converted = value;
            value = !value.isNull() && converted.convert(arg.type) ? converted : QVariant(arg.type);
        }
        arg.value = value;
    }
    return result;
}

StandIn &install()
{
    static StandIn standIn;
    db::setEmbeddedHost(&standIn);
    return standIn;
}

} // namespace server
