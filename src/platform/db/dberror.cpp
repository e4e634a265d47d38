#include "dberror.h"

#include <QRegularExpression>

namespace db {

DbError::DbError(const QString &text, Kind kind)
    : std::runtime_error(text.toStdString())
    , m_text(text)
    , m_kind(kind)
{
}

namespace {

// Texts that show a lost connection, matched as plain substrings (case-sensitive).
const char *const lostConnectionTexts[] = {
    // The legacy provider's and socket library's texts.
    "Parametre nesnesi hatalı tanımlanmış.",
    "cannot perform this operation on a closed dataset",
    "[DBNETLIB][Connection",
    "Bağlantı başarısız oldu",
    "Socket Error # 10053",
    "Socket Error # 10054",
    // QODBC with FreeTDS (unixODBC) and with the native SQL Server driver (Windows).
    "Communication link failure",
    "[FreeTDS][SQL Server]Unable to connect",
    "Adaptive Server is unavailable or does not exist",
    "Adaptive Server connection failed",
    "Unknown host machine name",
    "Read from the server failed",
    "Write to the server failed",
    "Unexpected EOF from the server",
    "Server is not found or not accessible",
    "TCP Provider:",
    "08S01",
    // QSQLITE when the database file cannot be reached.
    "unable to open database file",
    "disk I/O error",
    // This layer's own texts (connection.cpp, sqliteaccess.cpp).
    "Veritabanı bağlantısı kapalı",
    "Veritabanı dosyası açılamadı",
    "Veritabanı dosyası taşınmış ya da silinmiş",
};

} // namespace

bool isLostConnectionText(const QString &text)
{
    for (const char *needle : lostConnectionTexts) {
        if (text.contains(QString::fromUtf8(needle)))
            return true;
    }
    // Connection-class SQLSTATEs of ODBC, only where they are marked as states: a bare "08001"
    // could be part of an order number.
    static const QRegularExpression sqlState(
        QStringLiteral("(SQLSTATE[ =:]*|State[ =:]+|\\[)08(001|003|004|007)\\b"));
    return sqlState.match(text).hasMatch();
}

} // namespace db
