#pragma once

#include "musteriyukle.h"

#include "platform/db/connectionsettings.h"

#include <QObject>
#include <QString>

#include <memory>

class QTcpSocket;
class QTimer;
struct Session;

namespace db {
class Connection;
}

// The data module: the two database connections every query uses, the client of the session
// service with its one-minute keep-alive, and the recovery after a lost connection.
class TDataListeModul : public QObject
{
    Q_OBJECT

public:
    static constexpr int servicePort = 10255;
    static constexpr int keepAliveInterval = 60000;
    static constexpr int timeoutSeconds = 5;

    explicit TDataListeModul(Session &session, QObject *parent = nullptr);
    ~TDataListeModul() override;

    db::Connection &dbSirket() const;
    db::Connection &dbNetsis() const;
    QTcpSocket *TCPClient() const { return m_tcpClient; }
    QTimer *tmrKontrol() const { return m_tmrKontrol; }

    // "K42.t2.v3.1.0.57": user code, terminal number and program version.
    static QString sessionTag(const QString &userCode, int terminalNo, const QString &version);
    // The program version the session is tagged with.
    static QString programVersion();

    // The settings of dbSirket for a login. Throws std::exception when the settings of this
    // installation cannot make a connection (no host, port not a number, no database file).
    db::ConnectionSettings sirketSettings(const QString &userCode, int terminalNo) const;
    // The settings of dbNetsis from the ERP values of the settings table.
    db::ConnectionSettings netsisSettings() const;

    // Opens dbSirket for a login (closing it first). False on any failure; the error text is
    // given back, not shown (the login window reports the failure in its own words).
    bool SirketAc(const QString &userCode, int terminalNo, QString *errorText = nullptr);
    // Opens dbNetsis when it is closed; on failure shows "Netsis Server'e bağlanamadı !..."
    // with the error text and answers false.
    bool NetsisAc();

    // Permissions of a dealer terminal ("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO").
    // Without a row ordering and searching are allowed and nothing else changes. A row sets
    // both rights and decides the picture, equivalents and stock balance columns of the
    // product and basket grids (Session::Gorunum); it is given back for the main window's pages.
    std::optional<TCariYetki> YetkiYukle(const QString &cariKodu, int terminalNo);

    // Reconnect test after a lost connection: closes and reopens dbSirket with the settings
    // it was opened with. On failure it tells the user once, ends the session (SessionOpen
    // false, baglantiKoptu emitted) and answers false.
    bool BaglantiKontrol();

    // Session service (only when ZelkorHost is false): connect and announce the session.
    // Errors are never shown.
    void AppUserKontrol();
    // Keep-alive tick: "PNG" when connected, otherwise a new announcement.
    void tmrKontrolTimer();
    // After a successful login: the keep-alive timer runs when the service is in use.
    void startKeepAlive();
    // At program close: timer off, client disconnected.
    void stopSessionService();
    void setServicePort(int port) { m_servicePort = port; } // tests use a free local port
    bool serviceConnected() const;

signals:
    // The reconnect test failed: the session is over and the program must end.
    void baglantiKoptu();

private:
    void sendLine(const QByteArray &line);

    Session &m_session;
    std::unique_ptr<db::Connection> m_dbSirket;
    std::unique_ptr<db::Connection> m_dbNetsis;
    QTcpSocket *m_tcpClient = nullptr;
    QTimer *m_tmrKontrol = nullptr;
    QByteArray m_pendingLine;
    int m_servicePort = servicePort;
    bool m_checking = false;
    bool m_lost = false;
};
