/*
 * Runs SQL text one statement at a time on the connection's handle. Named parameters are bound
 * from a variable table that C++ procedures read and write through value and setValue. A statement
 * whose columns are all "@"-named assigns into that table instead of producing rows. The returned
 * result is the rows of the last other statement that has columns, cut off at the row limit for
 * read-only statements.
 */
#include "procedurecall.h"

#include "sqliteerror.h"
#include "sqlitehandle.h"

#include <sqlite3.h>

#include <memory>

namespace server {

namespace {

// Trims the name, removes one leading '@', ':' or '$', and upper-cases the rest, so "@cariKod",
// ":CARIKOD" and "carikod" share one key.
QString variableKey(const QString &name)
{
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('@')) || key.startsWith(QLatin1Char(':')) ||
        key.startsWith(QLatin1Char('$')))
        key.remove(0, 1);
    return key.toUpper();
}

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

} // namespace

ProcedureCall::ProcedureCall(sqlite3 *handle, const Procedure &procedure)
    : m_handle(handle)
    , m_procedure(procedure)
{
}

QVariant ProcedureCall::value(const QString &name) const
{
    return m_variables.value(variableKey(name));
}

void ProcedureCall::setValue(const QString &name, const QVariant &value)
{
    m_variables.insert(variableKey(name), value);
}

db::ResultSet ProcedureCall::run(const QString &sql)
{
    // Keeps the error's kind and prefixes the procedure name to its text.
    const auto fail = [this](const db::DbError &error) {
        return db::DbError(QStringLiteral("%1: %2").arg(m_procedure.name, error.text()),
                           error.kind());
    };

    db::ResultSet result;
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    const char *const end = tail + text.size();
    while (tail < end) {
        sqlite3_stmt *raw = nullptr;
        const char *next = nullptr;
        // Compiles only the next statement. next then points past it, and the loop continues until
        // the whole text is used.
        int rc = sqlite3_prepare_v2(m_handle, tail, int(end - tail), &raw, &next);
        StatementPtr statement(raw, &sqlite3_finalize);
        if (rc != SQLITE_OK)
            throw fail(sqliteError(m_handle, rc));
        tail = next;
        // A null statement with SQLITE_OK comes from text that holds only whitespace or comments.
        if (!statement)
            continue; // blanks or comments

        const int parameters = sqlite3_bind_parameter_count(raw);
        for (int i = 1; i <= parameters; ++i) {
            const char *name = sqlite3_bind_parameter_name(raw, i);
            const QString key = name ? variableKey(QString::fromUtf8(name)) : QString();
            // An unnamed '?' parameter has no key, so it always throws, as does any name that was
            // never set.
            if (key.isEmpty() || !m_variables.contains(key)) {
                throw db::DbError(QStringLiteral("%1: %2 tanımlı değil.")
                                      .arg(m_procedure.name,
                                           name ? QString::fromUtf8(name) : QStringLiteral("?")));
            }
            rc = bindValue(raw, i, m_variables.value(key));
            if (rc != SQLITE_OK)
                throw fail(sqliteError(m_handle, rc));
        }

        const int columns = sqlite3_column_count(raw);
        QStringList names;
        // This counts as an assignment only when there is at least one column and every column
        // name starts with '@'.
        bool assignment = columns > 0;
        for (int c = 0; c < columns; ++c) {
            names << QString::fromUtf8(sqlite3_column_name(raw, c));
            assignment = assignment && names.last().startsWith(QLatin1Char('@'));
        }

        db::ResultSet rows(names);
        // The limit applies only to read-only statements. Statements that write are always stepped
        // to the end.
        const int limit = sqlite3_stmt_readonly(raw) ? m_rowLimit : 0;
        bool assigned = false;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            // With a limit of 100, rows 1 to 100 are appended. Fetching row 101 proves there are
            // more, so the result is marked truncated and stepping stops.
            if (limit > 0 && rows.rowCount() == limit && !assignment) {
                rows.setTruncated(true);
                rc = SQLITE_DONE;
                break;
            }
            if (assignment) {
                // Only the first row is assigned. Later rows are stepped but ignored, and no row
                // leaves the variables unchanged.
                if (!assigned) {
                    for (int c = 0; c < columns; ++c)
                        setValue(names.at(c), columnValue(raw, c));
                    assigned = true;
                }
                continue;
            }
            if (columns > 0)
                appendRow(rows, raw, columns);
        }
        if (rc != SQLITE_DONE)
            throw fail(sqliteError(m_handle, rc));
        // Each later statement that returns rows replaces the result, so the last one wins.
        // Assignments and statements without columns keep the earlier result.
        if (columns > 0 && !assignment)
            result = rows;
    }
    return result;
}

} // namespace server
