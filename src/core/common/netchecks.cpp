/*
 * Answers reachability checks. UrlVarMi fetches an address with libcurl and judges the HTTP
 * status; PortAcikMi opens a TCP connection with QTcpSocket and drops it. Both block the calling
 * thread until the peer answers or the timeout runs out.
 */
#include "globalnew.h"

#include <QTcpSocket>

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr long connectTimeoutSeconds = 5;
constexpr long requestTimeoutSeconds = 10;
constexpr int portTimeoutMs = 5000;

void initCurl()
{
    static std::once_flag once;
    // libcurl's global setup runs once per process, before the first handle, whichever thread
    // calls first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the status line matters: the body is not read.
size_t discardBody(char *, size_t, size_t, void *)
{
    // Returning less than was handed over makes libcurl abort with CURLE_WRITE_ERROR, which
    // UrlVarMi accepts.
    return 0;
}

} // namespace

// The status of the address itself: redirects are not followed, so a 302 answers true.
// Proxies come from the usual environment settings.
bool UrlVarMi(const QString &address)
{
    QString url = address.trimmed();
    if (url.isEmpty())
        return false;
    const QString lower = url.toLower();
    if (!lower.contains(QLatin1String("https://")) && !lower.contains(QLatin1String("http://")))
        url.prepend(QLatin1String("http://"));

    initCurl();
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    const QByteArray urlBytes = url.toUtf8();
    curl_slist *headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");

    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "InetURL:/1.0");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts then use no signals, so the check can run on any thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, requestTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    // The status is read before the handle is freed; it stays 0 when no answer came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // Stopping at the body is a write error; the status line has arrived by then.
    if (result != CURLE_OK && result != CURLE_WRITE_ERROR)
        return false;
    return status == 200 || status == 302;
}

bool PortAcikMi(const QString &host, int port, int timeoutMs)
{
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    const bool connected = socket.waitForConnected(timeoutMs);
    // abort closes the socket at once without a graceful shutdown, so it is released whether or
    // not the connection was made.
    socket.abort();
    return connected;
}

bool PortAcikMi(const QString &host, int port)
{
    return PortAcikMi(host, port, portTimeoutMs);
}
