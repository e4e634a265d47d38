/*
 * On each tick of the window's TimerPos, when that timer exists, asks ap_PosMessage for new
 * payments. When rows come back, it plays the notification sound and pops up the last row, titled
 * with the number of rows.
 */
#include "posbildirim.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisoturum.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/popupmessage.h"

#include <QTimer>

void PosBildirimKontrol(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm || !window.session().SessionOpen)
        return;
    db::ResultSet rows;
    try {
        rows = dm->dbSirket().query(QStringLiteral("EXEC ap_PosMessage"));
    } catch (const std::exception &) {
        return;
    }
    // Columns are read by position: 0 and 1 for the text and 2 for the amount, so fewer than three
    // columns means nothing is shown. For example, with 3 rows the alert shows row 2 under the
    // header "3".
    if (rows.isEmpty() || rows.columnCount() < 3)
        return;
    const int last = rows.rowCount() - 1;
    BildirimSesiCal(window);
    PopupMessage(
        rows.value(last, 0).toString() + QLatin1Char(' ') + rows.value(last, 1).toString() +
            QLatin1Char('\n') +
            DisplayFormat(QStringLiteral("###,##0.00")).format(rows.value(last, 2).toDouble()) +
            QStringLiteral(" TL Ödeme"),
        QString::number(rows.rowCount()));
}

void PosBildirimBagla(TfrmListeMain &window)
{
    if (QTimer *timer = window.timer(QStringLiteral("TimerPos")))
        QObject::connect(timer, &QTimer::timeout, &window,
                         [&window] { PosBildirimKontrol(window); });
}
