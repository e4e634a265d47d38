/*
 * Runs a scripted SMTP responder on a loopback port in its own QThread. start() launches run(),
 * which listens on a system-chosen port, publishes it in m_port and releases m_listening so that
 * start() can return it. run() accepts one connection at a time and passes it to serve(). serve()
 * speaks the dialogue line by line and copies its Session into m_sessions under m_mutex before
 * every reply, so the test thread can call sessions() at any moment. The destructor sets m_stop
 * and waits; the accept loop notices within one 50 ms poll.
 */
#include "smtptestserver.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// Upper bound for every blocking read, wait and write. A silent peer ends the session after this
// long instead of hanging the test.
constexpr int waitMs = 10000;

// Waits until a whole line is buffered and strips its CRLF or bare LF. It answers false when the
// peer is no longer connected or nothing arrives within waitMs, and serve() treats that as the end
// of the session.
bool readLine(QTcpSocket &socket, QByteArray &line)
{
    while (!socket.canReadLine()) {
        if (socket.state() != QAbstractSocket::ConnectedState || !socket.waitForReadyRead(waitMs))
            return false;
    }
    line = socket.readLine();
    if (line.endsWith("\r\n"))
        line.chop(2);
    else if (line.endsWith('\n'))
        line.chop(1);
    return true;
}

// Appends only the final CRLF, so a multi-line reply carries its inner CRLFs itself. It blocks
// until the bytes are flushed because this thread runs no event loop.
void reply(QTcpSocket &socket, const QByteArray &text)
{
    socket.write(text + "\r\n");
    socket.waitForBytesWritten(waitMs);
}

// Gives the text strictly between the first open character and the next close after it. For
// example, "MAIL FROM:<a@b>" with '<' and '>' gives "a@b". It gives an empty string when either
// character is missing.
QString between(const QByteArray &line, char open, char close)
{
    const int start = int(line.indexOf(open));
    const int end = int(line.indexOf(close, start + 1));
    if (start < 0 || end < 0)
        return QString();
    return QString::fromUtf8(line.mid(start + 1, end - start - 1));
}

} // namespace

SmtpTestServer::SmtpTestServer(Failure failure, const QByteArray &offeredAuth)
    : m_failure(failure)
    , m_offeredAuth(offeredAuth)
{
}

SmtpTestServer::~SmtpTestServer()
{
    m_stop = true;
    wait();
}

// Blocks on the semaphore until run() has tried to listen, so the returned port is final: nonzero
// on success, 0 when listen failed.
quint16 SmtpTestServer::start()
{
    QThread::start();
    m_listening.acquire();
    return m_port;
}

QList<SmtpTestServer::Session> SmtpTestServer::sessions() const
{
    QMutexLocker locker(&m_mutex);
    return m_sessions;
}

void SmtpTestServer::run()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, so servers in different tests never need a fixed
    // number.
    const bool listening = server.listen(QHostAddress::LocalHost, 0);
    m_port = listening ? server.serverPort() : 0;
    m_listening.release();
    if (!listening)
        return;
    // Connections are served strictly one after another. The short accept timeout is what lets
    // m_stop be seen soon after the destructor sets it.
    while (!m_stop) {
        if (!server.waitForNewConnection(50))
            continue;
        // The unique_ptr deletes the socket once serve() returns, before the next connection is
        // accepted.
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        if (socket)
            serve(*socket);
    }
}

void SmtpTestServer::serve(QTcpSocket &socket)
{
    // The local Session is the working copy and m_sessions only receives snapshots of it. Because
    // the snapshot is appended here, a connection appears in sessions() even if the client never
    // sends a command.
    Session session;
    qsizetype index = 0;
    {
        QMutexLocker locker(&m_mutex);
        index = m_sessions.size();
        m_sessions.append(session);
    }
    // What arrived is recorded before every answer, so the client never sees an answer
    // before the test can see what led to it.
    const auto answer = [&](const QByteArray &text) {
        {
            QMutexLocker locker(&m_mutex);
            m_sessions[index] = session;
        }
        reply(socket, text);
    };
    answer("220 127.0.0.1 ESMTP test server");
    if (m_failure == Failure::CloseAfterGreeting) {
        socket.disconnectFromHost();
        return;
    }
    QByteArray line;
    while (readLine(socket, line)) {
        // Only the first word, upper-cased, picks the command, so "ehlo x" and "EHLO x" match
        // alike. Every verb is recorded, unknown ones included.
        const QByteArray verb = line.split(' ').value(0).toUpper();
        session.commands << QString::fromLatin1(verb);
        if (verb == "EHLO") {
            // A single three-line reply: "250-" marks the continuation lines. It names
            // m_offeredAuth and no STARTTLS.
            answer("250-127.0.0.1\r\n250-AUTH " + m_offeredAuth + "\r\n250 8BITMIME");
        } else if (verb == "HELO") {
            answer("250 127.0.0.1");
        } else if (verb == "AUTH") {
            // The second word is the mechanism and the optional third is the initial response.
            // Without an initial response the server prompts with 334 and reads the answer line,
            // and a failed read ends the session.
            const QList<QByteArray> parts = line.split(' ');
            session.authMechanism = QString::fromLatin1(parts.value(1).toUpper());
            QByteArray initial = parts.value(2);
            if (session.authMechanism == QLatin1String("PLAIN")) {
                if (initial.isEmpty()) {
                    answer("334 ");
                    if (!readLine(socket, initial))
                        break;
                }
                // The decoded PLAIN blob is split at NUL bytes, and fields 1 and 2 are taken as
                // user and password. value() yields an empty field when the blob is short.
                const QList<QByteArray> fields = QByteArray::fromBase64(initial).split('\0');
                session.user = QString::fromUtf8(fields.value(1));
                session.password = QString::fromUtf8(fields.value(2));
            } else if (session.authMechanism == QLatin1String("LOGIN")) {
                if (initial.isEmpty()) {
                    answer("334 VXNlcm5hbWU6");
                    if (!readLine(socket, initial))
                        break;
                }
                session.user = QString::fromUtf8(QByteArray::fromBase64(initial));
                QByteArray password;
                answer("334 UGFzc3dvcmQ6");
                if (!readLine(socket, password))
                    break;
                session.password = QString::fromUtf8(QByteArray::fromBase64(password));
            } else {
                // An unknown mechanism gets 504 and, through continue, neither the success nor the
                // failure reply.
                answer("504 5.5.4 Unrecognized authentication type");
                continue;
            }
            answer(m_failure == Failure::RejectAuth ? "535 5.7.8 Authentication failed"
                                                    : "235 2.7.0 Authentication succeeded");
        } else if (verb == "MAIL") {
            session.mailFrom = between(line, '<', '>');
            answer("250 2.1.0 Ok");
        } else if (verb == "RCPT") {
            session.recipients << between(line, '<', '>');
            answer(m_failure == Failure::RejectRecipient ? "550 5.1.1 No such user"
                                                         : "250 2.1.5 Ok");
        } else if (verb == "DATA") {
            answer("354 End data with <CR><LF>.<CR><LF>");
            QByteArray dataLine;
            bool complete = false;
            // A lone "." ends the message. Any other line has one leading dot removed and is
            // stored with its CRLF restored, so "..x" is kept as ".x".
            while (readLine(socket, dataLine)) {
                if (dataLine == ".") {
                    complete = true;
                    break;
                }
                if (dataLine.startsWith('.'))
                    dataLine.remove(0, 1);
                session.data += dataLine + "\r\n";
            }
            // If the connection drops before the final ".", the session ends with accepted still
            // false and no reply is sent.
            if (!complete)
                break;
            session.accepted = m_failure != Failure::RejectData;
            answer(session.accepted ? "250 2.0.0 Ok: queued" : "554 5.6.0 Message rejected");
        } else if (verb == "RSET" || verb == "NOOP") {
            answer("250 2.0.0 Ok");
        } else if (verb == "QUIT") {
            answer("221 2.0.0 Bye");
            break;
        } else {
            answer("502 5.5.2 Command not recognized");
        }
    }
    // Reached after QUIT, after a failed read, and after an incomplete DATA.
    socket.disconnectFromHost();
}

// Copies bytes until it meets '='. An '=' followed by CRLF is a soft break and is dropped together
// with the CRLF. Otherwise the next two hex digits become one byte, for example "=3D" gives '='.
QByteArray decodeQuotedPrintable(const QByteArray &text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != '=') {
            out += text.at(i);
        } else if (text.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}
