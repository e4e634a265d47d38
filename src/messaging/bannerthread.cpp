/*
 * Runs a strip load on its own thread and stores the result or the error in yuk; the subclass
 * chooses the footer read.
 */
#include "bannerthread.h"

#include "platform/db/connection.h"

TBannerThread::TBannerThread(const db::ConnectionSettings &settings, QObject *parent)
    : QThread(parent)
    , fConstr(settings)
{
}

void TBannerThread::run()
{
    try {
        // The connection is created inside run so that it belongs to this thread, and it is
        // destroyed when run leaves, even after an exception.
        db::Connection connection(fConstr, objectName());
        connection.open();
        yuk = oku(connection);
    } catch (const std::exception &e) {
        yuk = TBannerYuku();
        yuk.hata = QString::fromUtf8(e.what());
    } catch (...) {
        yuk = TBannerYuku();
        yuk.hata = QStringLiteral("?");
    }
}

TBannerYuku TBannerThread::oku(db::Connection &connection)
{
    return bannerlariOku(connection);
}

TBannerYuku TFooterThread::oku(db::Connection &connection)
{
    return footerlariOku(connection);
}
