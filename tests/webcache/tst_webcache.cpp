// The session's clean page cache: a page the server allows to be cached is asked for once while
// browsers come and go; after the session asked for a clean cache, the next browser asks the
// server again.

#include "core/listemain.h"
#include "messaging/mesajoturum.h"
#include "platform/web/webbrowser.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// An HTTP server on 127.0.0.1 that serves one page, cacheable for an hour, and counts the
// requests for it.
class CachingServer : public QObject
{
public:
    CachingServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QUrl page() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/sayfa").arg(m_server.serverPort()));
    }
    int requests = 0;

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray target = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        m_buffers.remove(socket);
        if (target == "/sayfa")
            ++requests;
        const QByteArray body = "<html><head><title>Sayfa</title></head><body>Sayfa</body>"
                                "</html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                      "Cache-Control: public, max-age=3600\r\n"
                      "Last-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\n"
                      "Connection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace

class tst_WebCache : public QObject
{
    Q_OBJECT

private slots:
    void clearedOnceBeforeTheNextFirstPage();

private:
    bool load(const QUrl &address);
};

bool tst_WebCache::load(const QUrl &address)
{
    std::unique_ptr<WebBrowser> browser(createWebBrowser());
    browser->resize(400, 300);
    browser->show();
    QSignalSpy loaded(browser.get(), &WebBrowser::loadFinished);
    browser->navigate(address);
    const bool ok = (loaded.count() > 0 || loaded.wait(30000)) && loaded.first().first().toBool();
    if (!ok)
        qWarning("page not loaded: %lld signals", qlonglong(loaded.count()));
    return ok;
}

void tst_WebCache::clearedOnceBeforeTheNextFirstPage()
{
    QVERIFY(embeddedWebAvailable());
    CachingServer server;
    QVERIFY(load(server.page()));
    QCOMPARE(server.requests, 1);
    QVERIFY(load(server.page()));
    QCOMPARE(server.requests, 1); // from the cache

    TfrmListeMain window;
    WebCacheBaslat(window);
    QCOMPARE(server.requests, 1); // the engine is not started for it
    const bool third = load(server.page());
    QVERIFY2(third, qPrintable(QString::number(server.requests)));
    QCOMPARE(server.requests, 2);
    // The engine clears asynchronously and may still drop what that page put in; from then on
    // the page comes from the cache again: the cache is cleared once, not for every browser.
    QVERIFY(load(server.page()));
    const int settled = server.requests;
    QVERIFY(load(server.page()));
    QVERIFY(load(server.page()));
    QCOMPARE(server.requests, settled);
    QVERIFY(!takeWebCacheClearRequest());
}

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    tst_WebCache test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webcache.moc"
