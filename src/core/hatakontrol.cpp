/*
 * Every overload comes down to the text check. An exception pointer is rethrown and caught as
 * std::exception; a db::DbError answers from its kind, else from its text; any other exception
 * from what(). A text matches when it contains one of the listed fragments or
 * db::isLostConnectionText accepts it.
 */
#include "hatakontrol.h"

#include "platform/db/dberror.h"

#include <QStringList>

namespace {
const QStringList &lostConnectionTexts()
{
    // Built once on first use and shared by every call.
    static const QStringList texts = {
        QStringLiteral("Parametre nesnesi hatalı tanımlanmış."),
        QStringLiteral("cannot perform this operation on a closed dataset"),
        QStringLiteral("[DBNETLIB][Connection"),
        QStringLiteral("Bağlantı başarısız oldu"),
        QStringLiteral("Socket Error # 10053"),
        QStringLiteral("Socket Error # 10054"),
    };
    return texts;
}
} // namespace

bool HataKontrol(const QString &message)
{
    for (const QString &text : lostConnectionTexts()) {
        if (message.contains(text, Qt::CaseSensitive))
            return true;
    }
    return db::isLostConnectionText(message);
}

bool HataKontrol(const std::exception &error)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error)) {
        if (dbError->kind() == db::DbError::Kind::LostConnection)
            return true;
        // A DbError of another kind can still match by its text.
        return HataKontrol(dbError->text());
    }
    return HataKontrol(QString::fromUtf8(error.what()));
}

bool HataKontrol(std::exception_ptr error)
{
    // A null pointer is no lost connection, and neither is an exception not derived from
    // std::exception.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return HataKontrol(e);
    } catch (...) {
    }
    return false;
}
