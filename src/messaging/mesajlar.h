#pragma once

#include "platform/db/resultset.h"

#include <QObject>

class MarqueeStatus;
class QTimer;
class TfrmListeMain;

// The distributor's messages on the main window: the login message, the periodic message
// windows (tmrReklam new ones, tmrReklam2 repeats) with their acknowledgements, and the
// scrolling line ledHaber (tmrYuruyenYazi) in pnlYuruyenYazi under the customer-name bar.
class TMesajlar : public QObject
{
    Q_OBJECT

public:
    // Interval of a text whose own time is 0 or less.
    static constexpr int varsayilanYaziSuresi = 30000;

    explicit TMesajlar(TfrmListeMain &window);
    static TMesajlar *bul(TfrmListeMain &window);

    // After login; errors are shown ("Hata : " and the text).
    void LoginMessage();
    // The timers' ticks; every error is swallowed, the timer is off while its window is open.
    void tmrReklamTimer();
    void tmrReklam2Timer();
    void tmrYuruyenYaziTimer();

    MarqueeStatus *ledHaber() const { return m_ledHaber; }
    // The pass counter of the scrolling list (0 before the first load) and the loads so far.
    int yaziSayaci() const { return m_yaziSayaci; }
    int yaziYuklemeSayisi() const { return m_yaziYuklemeleri; }

    // The user's codes: a dealer's account code, a representative's code.
    QString plaKodu() const;
    QString cariKod() const;

private:
    void mesajSor(const QString &yeri);
    void mesajGoster(const db::ResultSet &rows, const QString &yeri, const QString &islem);
    void zamanliMesaj(QTimer *timer, const std::function<void()> &tick);

    TfrmListeMain &m_window;
    MarqueeStatus *m_ledHaber = nullptr;
    db::ResultSet m_yazilar;
    bool m_yaziAcik = false;
    int m_yaziSatir = -1;
    bool m_yaziSonda = true;
    int m_yaziSayaci = 0;
    int m_yaziYuklemeleri = 0;
};
