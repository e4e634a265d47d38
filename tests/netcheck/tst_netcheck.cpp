#include "core/common/globalnew.h"
#include "core/login/girisresmi.h"

#include <QFile>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

// A tiny HTTP server on 127.0.0.1 in a thread of its own (the checks block the test's thread):
// "/ok" answers 200, "/moved" 302 to "/ok", "/missing" 404, "/big" and "/stream" 200 with two
// megabytes (size declared, or not), anything else 500.
class LocalHttpServer
{
public:
    // The constructor does not return until run() has stored the port, so the local atomic it
    // passes by reference outlives its use. The -1 starts the wait; 0 means listening failed.
    LocalHttpServer()
    {
        std::atomic<int> port{-1};
        m_thread = std::thread([this, &port] { run(port); });
        while (port.load() < 0)
            std::this_thread::yield();
        m_port = port.load();
    }

    ~LocalHttpServer()
    {
        // run() looks at the flag after each 50 ms wait, so the join ends soon after the current
        // connection is answered.
        m_stop = true;
        m_thread.join();
    }

    int port() const { return m_port; }

    QList<QByteArray> requests() const
    {
        // The server thread appends to the list, so this returns a copy taken under the lock.
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

private:
    // The QTcpServer is created inside the server thread, so the blocking waits and the sockets
    // stay on that thread.
    void run(std::atomic<int> &port)
    {
        QTcpServer server;
        port = server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            answer(socket);
            // Each connection is answered and deleted before the next is accepted, so requests are
            // recorded in arrival order.
            delete socket;
        }
    }

    void answer(QTcpSocket *socket)
    {
        QByteArray request;
        // Reading stops at the blank line that ends the headers, or after two seconds without
        // data. Any request body is ignored.
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(2000))
            request += socket->readAll();
        {
            QMutexLocker lock(&m_mutex);
            m_requests << request;
        }
        // The path is the second space-separated word, e.g. "GET /ok HTTP/1.1" gives "/ok". An
        // empty request gives an empty path, which gets 500.
        const QByteArray path = request.split(' ').value(1);
        QByteArray status = "500 Internal Server Error";
        QByteArray extra;
        if (path == "/ok") {
            status = "200 OK";
        } else if (path == "/moved") {
            status = "302 Found";
            extra = "Location: /ok\r\n";
        } else if (path == "/missing") {
            status = "404 Not Found";
        }
        // Every status except /big and /stream carries these 4096 bytes. downloadIsCapped expects
        // exactly this content in a written file.
        QByteArray body(4096, 'x'); // more than the check needs to read
        bool declared = true;
        if (path == "/big" || path == "/stream") {
            // Two megabytes, with their size declared or just sent until the connection ends.
            status = "200 OK";
            body = QByteArray(2 * 1024 * 1024, 'y');
            // Without Content-Length, the client learns the size only as the data arrives, so any
            // limit has to be enforced while reading.
            declared = path == "/big";
        }
        socket->write("HTTP/1.1 " + status + "\r\n" + extra
                      + (declared ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
                                  : QByteArray())
                      + "Connection: close\r\n\r\n");
        // Sends 64 KiB pieces, 32 of them for two megabytes, and stops early once the client has
        // dropped the connection.
        for (qsizetype at = 0; at < body.size() && socket->state() == QAbstractSocket::ConnectedState;
             at += 65536) {
            socket->write(body.mid(at, 65536));
            socket->waitForBytesWritten(2000);
        }
        socket->waitForBytesWritten(2000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(2000);
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    int m_port = 0;
    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
};

// A port on this machine that nobody listens on.
static int closedPort()
{
    // Binding to port 0 lets the system pick a free port. Closing it leaves a port that is very
    // likely unused. The result is 0 if binding failed.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    const int port = server.serverPort();
    server.close();
    return port;
}

class TestNetCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void urlStatus_data();
    void urlStatus();
    void urlRequestDetails();
    void urlUnreachable();
    void portOpen();
    void portClosed_data();
    void portClosed();
    void downloadIsCapped_data();
    void downloadIsCapped();
    void httpsIsNeverRedirectedToHttp_data();
    void httpsIsNeverRedirectedToHttp();
};

void TestNetCheck::initTestCase()
{
    // The local server must be reached directly, whatever proxy the machine has set.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                             "all_proxy", "ALL_PROXY"}) {
        qunsetenv(name);
    }
}

void TestNetCheck::urlStatus_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("requestedPath");

    // The %1 is replaced by the server's port. The last column is the path that the single
    // recorded request must carry. Rows without a scheme or with extra spaces expect the address
    // to be accepted as http.
    QTest::newRow("200") << u"http://127.0.0.1:%1/ok"_qs << true << QByteArray("/ok");
    QTest::newRow("302 not followed") << u"http://127.0.0.1:%1/moved"_qs << true
                                      << QByteArray("/moved");
    QTest::newRow("404") << u"http://127.0.0.1:%1/missing"_qs << false << QByteArray("/missing");
    QTest::newRow("500") << u"http://127.0.0.1:%1/broken"_qs << false << QByteArray("/broken");
    QTest::newRow("no scheme") << u"127.0.0.1:%1/ok"_qs << true << QByteArray("/ok");
    QTest::newRow("upper-case scheme") << u"HTTP://127.0.0.1:%1/ok"_qs << true
                                       << QByteArray("/ok");
    QTest::newRow("spaces around") << u"  127.0.0.1:%1/missing "_qs << false
                                   << QByteArray("/missing");
}

void TestNetCheck::urlStatus()
{
    QFETCH(QString, address);
    QFETCH(bool, exists);
    QFETCH(QByteArray, requestedPath);

    LocalHttpServer server;
    QCOMPARE(UrlVarMi(address.arg(server.port())), exists);
    const QList<QByteArray> requests = server.requests();
    QCOMPARE(requests.size(), 1); // exactly one request: a redirect is not followed
    QCOMPARE(requests.first().split(' ').value(1), requestedPath);
}

void TestNetCheck::urlRequestDetails()
{
    LocalHttpServer server;
    QVERIFY(UrlVarMi(u"127.0.0.1:%1/ok"_qs.arg(server.port())));
    const QByteArray request = server.requests().value(0);
    QVERIFY(request.startsWith("GET /ok HTTP/1.1\r\n"));
    // Besides the request line, the check must send these exact User-Agent and Cache-Control
    // headers.
    QVERIFY(request.contains("\r\nUser-Agent: InetURL:/1.0\r\n"));
    QVERIFY(request.contains("\r\nCache-Control: no-cache\r\n"));
}

void TestNetCheck::urlUnreachable()
{
    QVERIFY(!UrlVarMi(u"http://127.0.0.1:%1/ok"_qs.arg(closedPort())));
    QVERIFY(!UrlVarMi(QString()));
    QVERIFY(!UrlVarMi(u"   "_qs));
    QVERIFY(!UrlVarMi(u"ftp://127.0.0.1/ok"_qs)); // becomes http://ftp://…, which fails
}

void TestNetCheck::portOpen()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    QVERIFY(PortAcikMi(u"127.0.0.1"_qs, listener.serverPort()));
    // A host name must work as well as a numeric address.
    QVERIFY(PortAcikMi(u"localhost"_qs, listener.serverPort(), 2000));
}

void TestNetCheck::portClosed_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("nobody listens") << u"127.0.0.1"_qs << closedPort();
    QTest::newRow("port zero") << u"127.0.0.1"_qs << 0;
    // 70000 is above 65535, the highest TCP port, so no connection can be tried.
    QTest::newRow("port too high") << u"127.0.0.1"_qs << 70000;
    QTest::newRow("negative port") << u"127.0.0.1"_qs << -5;
    QTest::newRow("empty host") << QString() << 80;
    // A name with spaces cannot resolve.
    QTest::newRow("bad host") << u"no host name"_qs << 80;
}

void TestNetCheck::portClosed()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QVERIFY(!PortAcikMi(host, port));
}

void TestNetCheck::downloadIsCapped_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("written");
    QTest::newRow("a picture") << "/ok" << true;
    QTest::newRow("redirected") << "/moved" << true;
    QTest::newRow("two megabytes, size declared") << "/big" << false;
    QTest::newRow("two megabytes, size not declared") << "/stream" << false;
    QTest::newRow("not found") << "/missing" << false;
}

void TestNetCheck::downloadIsCapped()
{
    QFETCH(QString, path);
    QFETCH(bool, written);
    LocalHttpServer server;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Giris.jpg"));
    // Old content is written first, so the test can tell whether the download replaced the file or
    // left it alone.
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    // "/moved" must end with /ok's body, so dosyaIndir follows redirects even though UrlVarMi does
    // not.
    QCOMPARE(dosyaIndir(QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path),
                        file),
             written);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // A refused download leaves the older picture as it was.
    QCOMPARE(old.readAll(), written ? QByteArray(4096, 'x') : QByteArray("eski"));
}

void TestNetCheck::httpsIsNeverRedirectedToHttp_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("protocols");
    // The answer lists the schemes, comma-separated, that a redirect may go to. An https address
    // allows only https, regardless of letter case and leading spaces.
    QTest::newRow("https") << "https://www.kestrava.example/zelkor/giris.jpg" << "https";
    QTest::newRow("HTTPS in capitals") << " HTTPS://www.kestrava.example/a.jpg" << "https";
    QTest::newRow("http may go to https") << "http://www.kestrava.example/a.jpg" << "http,https";
}

void TestNetCheck::httpsIsNeverRedirectedToHttp()
{
    QFETCH(QString, address);
    QFETCH(QString, protocols);
    QCOMPARE(yonlendirmeProtokolleri(address), protocols);
}

QTEST_GUILESS_MAIN(TestNetCheck)

#include "tst_netcheck.moc"
