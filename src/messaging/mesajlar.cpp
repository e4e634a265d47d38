/*
 * Shows the database messages on the main window: the login message, the two periodic messages and
 * the scrolling news line. The constructor puts the line's panel under the customer-name bar and
 * connects the window's three timers. Each handler stops its own timer, does its work and starts
 * the timer again, so a tick never overlaps the modal message window or the database query. Any
 * message window that is shown and closed during a periodic tick is acknowledged in TB_REKLAMDETAY
 * under the user's terminal and session code.
 */
#include "mesajlar.h"

#include "bildirim.h"

#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/marqueestatus.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QTimer>

#include <functional>

TMesajlar::TMesajlar(TfrmListeMain &window)
    : QObject(&window)
    , m_window(window)
{
    // bul finds this object among the window's direct children by this exact name.
    setObjectName(QStringLiteral("Mesajlar"));
    // The scrolling line, under the customer-name bar; shown when the settings say so.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlYuruyenYazi"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ledHaber = new MarqueeStatus(panel);
    m_ledHaber->setObjectName(QStringLiteral("ledHaber"));
    layout->addWidget(m_ledHaber);
    panel->hide();
    if (QWidget *upper = window.findChild<QWidget *>(QStringLiteral("pnlUst"))) {
        auto *upperLayout = qobject_cast<QBoxLayout *>(upper->layout());
        QWidget *nameBar = window.findChild<QWidget *>(QStringLiteral("pnlMusteriAdi"));
        const int at = upperLayout->indexOf(nameBar);
        // The panel goes right after pnlMusteriAdi, or at the end of pnlUst's layout when that bar
        // is not in it.
        upperLayout->insertWidget(at < 0 ? upperLayout->count() : at + 1, panel);
    }

    connect(window.timer(QStringLiteral("tmrReklam")), &QTimer::timeout, this,
            &TMesajlar::tmrReklamTimer);
    connect(window.timer(QStringLiteral("tmrReklam2")), &QTimer::timeout, this,
            &TMesajlar::tmrReklam2Timer);
    connect(window.timer(QStringLiteral("tmrYuruyenYazi")), &QTimer::timeout, this,
            &TMesajlar::tmrYuruyenYaziTimer);
}

TMesajlar *TMesajlar::bul(TfrmListeMain &window)
{
    return window.findChild<TMesajlar *>(QStringLiteral("Mesajlar"), Qt::FindDirectChildrenOnly);
}

QString TMesajlar::plaKodu() const
{
    const TProgramUser &user = *m_window.session().ProgramUser;
    // A representative is identified by the representative code and everyone else by the customer
    // code; the other code is sent empty.
    return user.isRepresentative() ? user.PlasiyerKodu : QString();
}

QString TMesajlar::cariKod() const
{
    const TProgramUser &user = *m_window.session().ProgramUser;
    return user.isRepresentative() ? QString() : user.CariKodu;
}

// --- Message windows --------------------------------------------------------------------------

void TMesajlar::mesajSor(const QString &yeri)
{
    const TProgramUser &user = *m_window.session().ProgramUser;
    const db::ResultSet rows = m_window.dataModule()->dbSirket().query(
        QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"),
        {{QStringLiteral("PLAKODU"), plaKodu()},
         {QStringLiteral("CARIKOD"), cariKod()},
         {QStringLiteral("TERMINALNO"), user.TerninalNo},
         {QStringLiteral("YERI"), yeri}});
    // A message found at this point is acknowledged with an insert; the ap_GetMessage2 path
    // refreshes the show time with an update instead.
    mesajGoster(rows, yeri, QStringLiteral("INSERT"));
}

void TMesajlar::mesajGoster(const db::ResultSet &rows, const QString &yeri, const QString &islem)
{
    // Only the first row is shown; any further rows wait for a later call.
    if (rows.isEmpty())
        return;
    const Session &session = m_window.session();
    TfrmBildirim window(&m_window);
    window.fTip = rows.value(0, QStringLiteral("TIP")).toString().trimmed();
    window.fMesaj = rows.value(0, QStringLiteral("ACIKLAMA")).toString();
    window.finckeyno = rows.value(0, QStringLiteral("INCKEYNO")).toInt();
    window.fYeri = yeri;
    window.fIslem = islem;
    if (window.fTip == QLatin1String("R")) {
        QBuffer stream;
        stream.setData(rows.value(0, QStringLiteral("RESIM")).toByteArray());
        stream.open(QIODevice::ReadOnly);
        window.setResim(PNGLoadImage(&stream));
    }
    window.setBaslik(session.Properties->Company, session.Properties->MesajBaslik);
    // exec runs a nested event loop and returns only when the user clicks the window closed, so
    // the acknowledgement below records a message that was actually seen.
    window.exec();

    // Periodic messages are acknowledged per user and terminal; login messages never.
    if (window.fYeri != QLatin1String("P"))
        return;
    const TProgramUser &user = *session.ProgramUser;
    const db::Params params = {{QStringLiteral("REKLAM_ID"), window.finckeyno},
                               {QStringLiteral("TERMINAL_NO"), user.TerninalNo},
                               {QStringLiteral("MUSTERI_ID"), user.sessionCode()}};
    db::Connection &db = m_window.dataModule()->dbSirket();
    // INSERT adds the first acknowledgement row; UPDATE stamps GOSTERIM_ZAMANI on the existing row
    // for this message, terminal and user.
    if (window.fIslem == QLatin1String("INSERT")) {
        db.execute(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id) "
                                  "values(:reklam_id,:terminal_no,:musteri_id)"),
                   {{QStringLiteral("reklam_id"), window.finckeyno},
                    {QStringLiteral("terminal_no"), user.TerninalNo},
                    {QStringLiteral("musteri_id"), user.sessionCode()}});
    } else {
        db.execute(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE "
                                  "REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO AND "
                                  "MUSTERI_ID=:MUSTERI_ID"),
                   params);
    }
}

void TMesajlar::LoginMessage()
{
    if (!m_window.dataModule())
        return;
    // Only exceptions derived from std::exception are reported, as a warning.
    try {
        mesajSor(QStringLiteral("A"));
    } catch (const std::exception &e) {
        ShowUyari(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), 1);
    }
}

void TMesajlar::zamanliMesaj(QTimer *timer, const std::function<void()> &tick)
{
    // Stopping the timer keeps further ticks from queueing while the modal window or the query
    // runs, and the timer restarts with its full interval afterwards.
    timer->stop();
    try {
        // Nothing is asked for until the session is open and the data module exists; the timer
        // keeps running meanwhile.
        if (m_window.session().SessionOpen && m_window.dataModule())
            tick();
    } catch (...) {
        // Nothing is reported; the next tick tries again.
    }
    timer->start();
}

void TMesajlar::tmrReklamTimer()
{
    zamanliMesaj(m_window.timer(QStringLiteral("tmrReklam")),
                 [this] { mesajSor(QStringLiteral("P")); });
}

void TMesajlar::tmrReklam2Timer()
{
    zamanliMesaj(m_window.timer(QStringLiteral("tmrReklam2")), [this] {
        const db::ResultSet rows = m_window.dataModule()->dbSirket().query(
            QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"),
            {{QStringLiteral("PLAKODU"), plaKodu()},
             {QStringLiteral("CARIKOD"), cariKod()},
             {QStringLiteral("TERMINALNO"), m_window.session().ProgramUser->TerninalNo}});
        mesajGoster(rows, QStringLiteral("P"), QStringLiteral("UPDATE"));
    });
}

// --- Scrolling line ---------------------------------------------------------------------------

void TMesajlar::tmrYuruyenYaziTimer()
{
    QTimer *timer = m_window.timer(QStringLiteral("tmrYuruyenYazi"));
    timer->stop();
    try {
        // The end-of-list flag is set on the tick after the last row has been reached; the tick
        // after that starts again at row 0.
        if (m_yaziAcik) {
            if (!m_yaziSonda) {
                if (m_yaziSatir + 1 < m_yazilar.rowCount())
                    ++m_yaziSatir;
                else
                    m_yaziSonda = true;
            } else {
                m_yaziSatir = m_yazilar.isEmpty() ? -1 : 0;
                m_yaziSonda = m_yazilar.isEmpty();
            }
        }
        if (!m_yaziAcik || m_yaziSonda || m_yazilar.isEmpty()) {
            const int tekrar = m_window.session().Ayar->YYaziTekrar;
            // The counter counts passes through one list. With YYaziTekrar 3, a list is read with
            // the counter at 1, it goes to 2 and 3 at the ends of the first two passes, and the
            // third end reads the list again. A counter of 0 forces an immediate read.
            if (m_yaziSayaci != 0 && m_yaziSayaci != tekrar) {
                ++m_yaziSayaci;
            } else if (m_window.session().SessionOpen && m_window.dataModule()) {
                // Speed and list are taken up again only on a new read, so changed settings apply
                // from the next read.
                m_ledHaber->setScrollDelay(m_window.session().Ayar->YaziHizi);
                m_yazilar = m_window.dataModule()->dbSirket().query(
                    QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"),
                    {{QStringLiteral("PLAKODU"), plaKodu()},
                     {QStringLiteral("CARIKOD"), cariKod()}});
                m_yaziAcik = true;
                m_yaziSatir = m_yazilar.isEmpty() ? -1 : 0;
                m_yaziSonda = m_yazilar.isEmpty();
                ++m_yaziYuklemeleri;
                m_yaziSayaci = 1;
            }
        }
        // The timer interval is set from the current row's time, so each line stays for its own
        // number of seconds before the next tick.
        if (m_yaziAcik && m_yaziSatir >= 0) {
            const QString yazi = m_yazilar.value(m_yaziSatir, QStringLiteral("yazi")).toString();
            const int sure = m_yazilar.value(m_yaziSatir, QStringLiteral("sure")).toInt();
            m_ledHaber->stop();
            m_ledHaber->setText(yazi);
            m_ledHaber->setToolTip(yazi);
            m_ledHaber->start();
            // A time of 0 would stop the rotation (and spin a timer): the designed 30 s.
            timer->setInterval(sure > 0 ? sure * 1000 : varsayilanYaziSuresi);
        }
    } catch (...) {
        // The line keeps what it shows; the next tick tries again.
    }
    timer->start();
}
