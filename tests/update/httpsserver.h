/*
 * A test HTTPS server: the constructor loads the certificate and EC key from tlsDir into the
 * QSslServer, and every accepted connection goes to serve. serve buffers bytes until the header
 * block ends, takes the request target and two headers, records a Request, and hands the target to
 * respond. respond looks the raw target up in m_files, so a key must match the request target byte
 * for byte, query string included. The slow path is streamed by a timer owned by the socket, which
 * stops when the client goes away.
 */
#pragma once

// A small HTTPS server on 127.0.0.1 for the update tests: serves fixed bytes by path with the
// test CA's server certificate, answers 404 for anything else, and can send one path slowly
// so that a download can be stopped half-way. Records the requests it saw.

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

class HttpsServer : public QObject
{
public:
    // Raw header values, left empty when the client did not send them.
    struct Request
    {
        QByteArray path;
        QByteArray authorization;
        QByteArray userAgent;
    };

    explicit HttpsServer(const QString &tlsDir)
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(readCertificate(tlsDir + QStringLiteral("/server.pem")));
        QFile key(tlsDir + QStringLiteral("/server.key"));
        key.open(QIODevice::ReadOnly);
        // The key file must hold an EC private key in PEM form.
        config.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
        // The server does not ask clients for certificates.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(config);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // Drains every queued connection on each signal.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // Port 0 lets the system pick a free port; port() and address() report it after listen
    // succeeds.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("https://127.0.0.1:%1").arg(port()); }
    void close() { m_server.close(); }

    void setFile(const QString &path, const QByteArray &bytes) { m_files.insert(path.toUtf8(), bytes); }
    void removeFile(const QString &path) { m_files.remove(path.toUtf8()); }
    // The path is sent in small pieces with pauses.
    void setSlow(const QString &path) { m_slow = path.toUtf8(); }

    const QList<Request> &requests() const { return m_requests; }

private:
    static QSslCertificate readCertificate(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QSslCertificate(f.readAll());
    }

    void serve(QTcpSocket *socket)
    {
        // One buffer per connection, shared by both handlers and freed on disconnect.
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Waits for the blank line that ends the headers; the "done" prefix stops a connection
            // from being answered twice.
            if (!buffer->contains("\r\n\r\n") || buffer->startsWith("done"))
                return;
            const QList<QByteArray> lines = buffer->split('\n');
            Request request;
            // From a request line such as "GET /a.bin HTTP/1.1" the second word, /a.bin, is the
            // path.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.path = first.value(1);
            for (const QByteArray &line : lines) {
                const QByteArray lower = line.toLower();
                // Header names match case-insensitively; the value is cut from the original line
                // after the 14 characters of "authorization:" or the 11 of "user-agent:".
                if (lower.startsWith("authorization:"))
                    request.authorization = line.mid(14).trimmed();
                else if (lower.startsWith("user-agent:"))
                    request.userAgent = line.mid(11).trimmed();
            }
            buffer->prepend("done");
            m_requests << request;
            respond(socket, request.path);
        });
    }

    void respond(QTcpSocket *socket, const QByteArray &path)
    {
        if (!m_files.contains(path)) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray body = m_files.value(path);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Connection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n");
        if (path != m_slow) {
            socket->write(body);
            socket->disconnectFromHost();
            return;
        }
        // A quarter at once, the rest one small piece every tenth of a second.
        const qsizetype start = body.size() / 4;
        socket->write(body.left(start));
        // The timer is a child of the socket and dies with it; the heap counter is freed when the
        // timer is destroyed.
        auto *timer = new QTimer(socket);
        auto *sent = new qsizetype(start);
        connect(timer, &QTimer::destroyed, [sent] { delete sent; });
        QPointer<QTcpSocket> alive(socket);
        connect(timer, &QTimer::timeout, socket, [alive, timer, body, sent] {
            // Sending stops as soon as the client disconnects, so an aborted download ends the
            // stream.
            if (!alive || alive->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            // mid clamps at the end, so the last piece may be shorter than 512.
            alive->write(body.mid(*sent, 512));
            *sent += 512;
            if (*sent >= body.size()) {
                timer->stop();
                alive->disconnectFromHost();
            }
        });
        timer->start(100);
    }

    QSslServer m_server;
    QHash<QByteArray, QByteArray> m_files;
    QByteArray m_slow;
    QList<Request> m_requests;
};
