#pragma once

#include "platform/db/connectionsettings.h"
#include "platform/db/dberror.h"

#include <QString>
#include <QTest>

// Creates a SQLite database file at path and runs sql (several statements) in it, with the
// raw SQLite API. Returns an empty text on success, SQLite's message otherwise.
QString createDatabase(const QString &path, const QString &sql = QString());

// Settings of the embedded engine on the given files.
db::ConnectionSettings embeddedSettings(const QString &orderFile,
                                        const QString &erpFile = QString());

// Runs the call and returns the DbError it throws; fails the test when it throws none.
template<typename Call> db::DbError errorOf(Call call)
{
    try {
        call();
    } catch (const db::DbError &error) {
        return error;
    }
    QTest::qFail("no DbError was thrown", __FILE__, __LINE__);
    return db::DbError(QString());
}
