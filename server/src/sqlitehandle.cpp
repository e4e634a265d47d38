/*
 * A thin layer over the SQLite C API under the embedded connection. It takes the sqlite3 handle
 * out of a QSQLITE driver, runs plain SQL, and converts values between QVariant and SQLite's
 * storage classes in both directions. Statement owns one prepared statement. bindValue() handles
 * the writing half of the conversion, and columnValue() and appendRow() handle the reading half,
 * which turns 19-byte date texts back into QDateTime. Every failure becomes a db::DbError through
 * sqliteError().
 */
#include "sqlitehandle.h"

#include "sqliteerror.h"

#include "platform/db/dberror.h"
#include "platform/db/resultset.h"
#include "platform/db/sqlitevalues.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

namespace server {

namespace {

// Compared in upper case after trimming, so " datetime " also counts as a date type.
bool isDateDeclType(const char *declType)
{
    if (!declType)
        return false;
    const QByteArray type = QByteArray(declType).trimmed().toUpper();
    return type == "DATETIME" || type == "DATE" || type == "SMALLDATETIME" || type == "DATETIME2";
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The Qt SQLite driver hands out its handle as a QVariant holding sqlite3*; the type name
    // check keeps another driver's handle from being reinterpreted, and a null pointer from a
    // closed connection also ends in the throw.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData()))
            return h;
    }
    throw db::DbError(QStringLiteral("Gömülü veritabanı bağlantısı açık değil."));
}

void execSql(sqlite3 *handle, const QString &sql)
{
    char *message = nullptr;
    // sqlite3_exec runs each statement in the string in turn and stops at the first error; the
    // message it allocates must be freed with sqlite3_free before throwing.
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text =
            message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        throw sqliteError(handle, rc, text);
    }
}

QVariant queryValue(sqlite3 *handle, const QString &sql)
{
    Statement statement(handle, sql);
    // Only the first row is stepped; the statement is finalized when it leaves scope, and any
    // further rows are dropped.
    return statement.step() ? columnValue(statement.get(), 0) : QVariant();
}

int bindValue(sqlite3_stmt *statement, int index, const QVariant &given)
{
    // db::toEmbeddedValue converts the value first, so the switch below sees the stored type
    // rather than the caller's type.
    const QVariant value = db::toEmbeddedValue(given);
    // Null texts and byte arrays are NULL, as the Qt SQL drivers bind them.
    if (!value.isValid() || value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().isNull()) ||
        (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull()))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::ULong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, qint64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `bytes` is
        // destroyed when this case ends.
        return sqlite3_bind_blob64(statement, index, bytes.constData(),
                                   sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Every other type, strings included, is bound as the UTF-8 of toString(), with an
        // explicit length so that embedded null characters are kept.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        return QVariant(QByteArray(static_cast<const char *>(data), size));
    }
    case SQLITE_TEXT: {
        const unsigned char *text = sqlite3_column_text(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        const char *declType = sqlite3_column_decltype(statement, column);
        const QString value = QString::fromUtf8(reinterpret_cast<const char *>(text), size);
        // Becomes a QDateTime only when the text is exactly 19 bytes (the 'yyyy-MM-dd HH:mm:ss'
        // form), the column is declared as a date or has no declared type (as with an expression),
        // and the text parses; so a TEXT column holding a date stays a string.
        if (size == 19 && (!declType || isDateDeclType(declType)) &&
            db::isEmbeddedDateText(value)) {
            const QDateTime when = db::fromEmbeddedDateText(value);
            if (when.isValid())
                return QVariant(when);
        }
        return QVariant(value);
    }
    default:
        return QVariant();
    }
}

void appendRow(db::ResultSet &rows, sqlite3_stmt *statement, int columns)
{
    rows.beginRow();
    for (int c = 0; c < columns; ++c) {
        // Integers, reals, NULLs and texts that are not 19 bytes long are added directly; 19-byte
        // texts (possible dates), blobs and anything else go through columnValue(), so they
        // convert exactly as it does.
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            rows.addInteger(sqlite3_column_int64(statement, c));
            break;
        case SQLITE_FLOAT:
            rows.addReal(sqlite3_column_double(statement, c));
            break;
        case SQLITE_NULL:
            rows.addNull();
            break;
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            const int size = sqlite3_column_bytes(statement, c);
            if (size != 19) { // a date text has 19 characters
                rows.addUtf8Text(text, size);
                break;
            }
            [[fallthrough]];
        }
        default:
            rows.addValue(columnValue(statement, c));
            break;
        }
    }
    rows.endRow();
}

Statement::Statement(sqlite3 *handle, const QString &sql)
    : m_handle(handle)
{
    const QByteArray text = sql.toUtf8();
    // For SQL that is only blanks or comments, prepare_v2 succeeds and leaves m_statement null,
    // which step() treats as no rows.
    const int rc =
        sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        // Finalized here because the destructor does not run when a constructor throws.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw sqliteError(handle, rc);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::bind(int index, const QVariant &value)
{
    const int rc = bindValue(m_statement, index, value);
    if (rc != SQLITE_OK)
        throw sqliteError(m_handle, rc);
}

bool Statement::step()
{
    if (!m_statement)
        return false; // only blanks or comments
    // SQLITE_ROW and SQLITE_DONE are the only outcomes that do not throw; busy after the timeout,
    // constraint failures and every other code throw.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw sqliteError(m_handle, rc);
}

void Statement::reset()
{
    // Rewinds the statement for another run and sets every parameter back to NULL, so values from
    // the previous run are not carried over.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

} // namespace server
