#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <atomic>

// A small SMTP server on 127.0.0.1 for the tests, in a thread of its own so that a blocking
// client can talk to it: EHLO (offering AUTH PLAIN LOGIN, no STARTTLS), AUTH, MAIL, RCPT, DATA,
// RSET, NOOP, QUIT. It records what arrived and can be told to fail at a chosen step.
class SmtpTestServer : public QThread
{
public:
    enum class Failure { None, CloseAfterGreeting, RejectAuth, RejectRecipient, RejectData };

    struct Session
    {
        QStringList commands;  // verbs in the order they came (EHLO, AUTH, MAIL, ...)
        QString authMechanism; // PLAIN or LOGIN
        QString user;
        QString password;
        QString mailFrom;
        QStringList recipients;
        QByteArray data;       // the message, dot-stuffing undone, without the final "."
        bool accepted = false; // the server answered 250 to the message
    };

    // offeredAuth: the mechanisms EHLO names.
    explicit SmtpTestServer(Failure failure = Failure::None,
                            const QByteArray &offeredAuth = "PLAIN LOGIN");
    ~SmtpTestServer() override;

    // Starts listening and answers the port (0 when listening failed).
    quint16 start();
    quint16 port() const { return m_port; }
    QList<Session> sessions() const;

protected:
    void run() override;

private:
    void serve(class QTcpSocket &socket);

    const Failure m_failure;
    const QByteArray m_offeredAuth;
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    QSemaphore m_listening;
    mutable QMutex m_mutex;
    QList<Session> m_sessions;
};

// Quoted-printable decoded by hand, independently of the sender's encoder.
QByteArray decodeQuotedPrintable(const QByteArray &text);
