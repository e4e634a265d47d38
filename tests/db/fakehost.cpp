/*
 * Runs the test host's procedures and SQL functions on SQLite. prepareConnection counts each call
 * in prepared, registers three scalar functions on the connection's raw handle and attaches the
 * ERP file as schema erp when one is set. hasProcedure and callProcedure both match names without
 * regard to case. callProcedure first records the name and the incoming arguments for the tests to
 * inspect, then runs its SQL on the caller's own QSqlDatabase, so the work shares that
 * connection's transaction and any statement failure comes back as a db::DbError.
 */
#include "fakehost.h"

#include "platform/db/connectionsettings.h"
#include "platform/db/dberror.h"
#include "platform/db/sqliteaccess.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// Passes NULL through; otherwise each character found in from is replaced by the one at the same
// index in to and the text is upper-cased, so "şişli" becomes "sisli" and then "SISLI". Only the
// first of the two declared arguments is read.
void engChange(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    static const QString from = QStringLiteral("ŞşİıĞğÜüÖöÇçÞþÝýÐð");
    static const QString to = QStringLiteral("SsIiGgUuOoCcSsIiGg");
    for (QChar &c : text) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    const QByteArray utf8 = text.toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // the function returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Returns the int that the registration passed as user data and ignores every argument, so
// af_IskontoKisiti always gives 15 and af_EBelge always gives 1.
void constantInt(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_int(context, *static_cast<int *>(sqlite3_user_data(context)));
}

// Values are bound by position, in list order, to the ? marks; any failure becomes a DbError
// carrying the engine's own message.
void exec(QSqlDatabase &database, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw db::DbError(query.lastError().databaseText());
}

// Returns the first argument whose name matches without regard to case; a missing one is an error
// naming it, so ap_Totals fails without @CARIKOD.
QVariant argument(const db::ProcParams &args, const QString &name)
{
    for (const db::ProcParam &arg : args) {
        if (arg.name.compare(name, Qt::CaseInsensitive) == 0)
            return arg.value;
    }
    throw db::DbError(QStringLiteral("%1 parametresi verilmedi.").arg(name));
}

// Sets every matching argument; a name the caller did not pass is skipped silently, so outputs the
// caller did not ask for are dropped.
void setOutput(db::ProcParams &args, const QString &name, const QVariant &value)
{
    for (db::ProcParam &arg : args) {
        if (arg.name.compare(name, Qt::CaseInsensitive) == 0)
            arg.value = value;
    }
}

} // namespace

void FakeHost::prepareConnection(QSqlDatabase &database, const db::ConnectionSettings &settings)
{
    ++prepared;
    sqlite3 *handle = db::sqliteHandle(database);
    // Static because SQLite keeps only these pointers as user data, and they must outlive every
    // connection the functions are registered on.
    static int discountCeiling = 15;
    static int eDocument = 1;
    sqlite3_create_function_v2(handle, "af_EngChange", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, engChange, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "af_IskontoKisiti", 1, SQLITE_UTF8, &discountCeiling,
                               constantInt, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "af_EBelge", 2, SQLITE_UTF8, &eDocument, constantInt,
                               nullptr, nullptr, nullptr);
    // Attaches only when an ERP file is configured; the path is bound as a parameter rather than
    // pasted into the SQL.
    if (!settings.erpDatabaseFile.isEmpty())
        exec(database, QStringLiteral("ATTACH DATABASE ? AS erp"),
             {QVariant(settings.erpDatabaseFile)});
}

bool FakeHost::hasProcedure(const QString &name) const
{
    static const QStringList names = {QStringLiteral("ap_Echo"), QStringLiteral("ap_Totals"),
                                      QStringLiteral("ap_AddMovement"), QStringLiteral("ap_Slow"),
                                      QStringLiteral("ap_Fail")};
    return names.contains(name, Qt::CaseInsensitive);
}

db::ResultSet FakeHost::callProcedure(QSqlDatabase &database, const QString &name,
                                      db::ProcParams &args)
{
    // Recorded before dispatch, so ap_Fail is recorded too, and lastArgs keeps the arguments as
    // they arrived, before ap_Totals writes its outputs into args.
    lastProcedure = name;
    lastArgs = args;
    if (name.compare(QLatin1String("ap_Echo"), Qt::CaseInsensitive) == 0) {
        QStringList columns;
        QVariantList row;
        // One column per argument, named from ARG1, and a single row of the values as given; with
        // no arguments the result has no columns and one empty row.
        for (int i = 0; i < args.size(); ++i) {
            columns.append(QStringLiteral("ARG%1").arg(i + 1));
            row.append(args.at(i).value);
        }
        db::ResultSet result(columns);
        result.appendRow(row);
        return result;
    }
    if (name.compare(QLatin1String("ap_Totals"), Qt::CaseInsensitive) == 0) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT cari_kod, tarih, borc, alacak FROM hareket "
                                     "WHERE cari_kod = ? ORDER BY tarih"));
        // A NULL @CARIKOD matches no row, since "= NULL" is never true, and the sums then stay 0.
        query.addBindValue(argument(args, QStringLiteral("@CARIKOD")));
        if (!query.exec())
            throw db::DbError(query.lastError().databaseText());
        db::ResultSet rows = db::readSqliteResult(query);
        // For the test schema's C1 rows, debit becomes 100 + 50.5 = 150.5 and credit 0 + 20 = 20.
        double debit = 0;
        double credit = 0;
        for (const QVariantList &row : rows.rows()) {
            debit += row.at(2).toDouble();
            credit += row.at(3).toDouble();
        }
        setOutput(args, QStringLiteral("@TBORC"), debit);
        setOutput(args, QStringLiteral("@TALACAK"), credit);
        setOutput(
            args, QStringLiteral("@CARIISIM"),
            QStringLiteral("Hesap %1").arg(argument(args, QStringLiteral("@CARIKOD")).toString()));
        // @SAYAC is raised by the number of rows read, so an input of 10 with C1's two rows gives
        // 12.
        setOutput(args, QStringLiteral("@SAYAC"),
                  argument(args, QStringLiteral("@SAYAC")).toInt() + rows.rowCount());
        return rows;
    }
    if (name.compare(QLatin1String("ap_AddMovement"), Qt::CaseInsensitive) == 0) {
        // Takes the first two arguments by position, whatever their names; QList::value gives a
        // null QVariant for a missing one.
        exec(database,
             QStringLiteral("INSERT INTO hareket (cari_kod, borc, alacak) VALUES (?, ?, 0)"),
             {args.value(0).value, args.value(1).value});
        return db::ResultSet();
    }
    if (name.compare(QLatin1String("ap_Slow"), Qt::CaseInsensitive) == 0) {
        // The recursive query never ends on its own and only stops when it is interrupted from
        // outside, which the timeout tests rely on.
        exec(database, QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                      "FROM c) SELECT count(*) FROM c"));
        return db::ResultSet();
    }
    // Reached for ap_Fail and for any other name not handled above, always with this same text.
    throw db::DbError(QStringLiteral("ap_Fail bilerek hata verdi."));
}
