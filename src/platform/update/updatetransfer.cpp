/*
 * Downloads one HTTPS file with libcurl, either on the calling thread through perform or on a
 * worker thread through start; run waits for the worker inside a local event loop. perform sets up
 * a single easy handle whose callbacks write the body into a capped Sink and poll a cancel flag
 * while throttling progress, then maps the libcurl code to an outcome. start gives each run its
 * own flag, and the worker posts progress and the result back to this object's thread, where a
 * result from an older run is dropped.
 */
#include "updatetransfer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <curl/curl.h>

#include <mutex>

namespace update {

namespace {

// curl_global_init must run once before any handle is made and is not itself thread-safe;
// call_once allows perform to be entered on several threads at once.
void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink
{
    QFile *file = nullptr;
    QByteArray *memory = nullptr;
    qint64 received = 0;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

// Returning fewer bytes than offered makes libcurl stop with a write error, so a cap breach and a
// failed disk write both end the transfer, and the flags tell perform which one happened. Example:
// with maxBytes 65536 and 65000 received, a 1000-byte chunk gives 66000, so it is refused whole.
size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<Sink *>(userData);
    const qint64 n = qint64(size * count);
    if (sink->received + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->file) {
        if (sink->file->write(data, n) != n) {
            sink->writeFailed = true;
            return 0;
        }
    } else {
        sink->memory->append(data, qsizetype(n));
    }
    sink->received += n;
    return size_t(n);
}

struct Progress
{
    const std::atomic_bool *cancelled = nullptr;
    const std::function<void(qint64, qint64)> *report = nullptr;
    QElapsedTimer sinceReport;
};

// A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which perform maps to
// Cancelled. Reports come at least 50 ms apart, and the first one always goes out because the
// timer starts invalid.
int onProgress(void *userData, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto *p = static_cast<Progress *>(userData);
    if (p->cancelled && p->cancelled->load())
        return 1; // aborts the transfer
    if (p->report && *p->report && (!p->sinceReport.isValid() || p->sinceReport.elapsed() >= 50)) {
        (*p->report)(qint64(now), qint64(total));
        p->sinceReport.start();
    }
    return 0;
}

struct Easy
{
    CURL *curl = curl_easy_init();
    ~Easy()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

} // namespace

UpdateTransfer::UpdateTransfer(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<update::TransferResult>();
}

// Cancelling first makes the worker stop at its next progress callback, so the join does not wait
// for the whole download.
UpdateTransfer::~UpdateTransfer()
{
    cancel();
    join();
}

void UpdateTransfer::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

TransferResult UpdateTransfer::perform(const TransferRequest &request,
                                       const std::atomic_bool *cancelled,
                                       const std::function<void(qint64, qint64)> &progress)
{
    initCurl();
    TransferResult result;
    if (request.url.scheme() != QLatin1String("https")) {
        result.error = QStringLiteral("yalnız https adresleri kullanılır");
        return result;
    }
    Easy easy;
    if (!easy.curl) {
        result.error = QStringLiteral("curl_easy_init failed");
        return result;
    }
    QFile file(request.destinationFile);
    Sink sink;
    sink.maxBytes = request.maxBytes;
    if (!request.destinationFile.isEmpty()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.error = QStringLiteral("yazılamadı: %1").arg(request.destinationFile);
            return result;
        }
        sink.file = &file;
    } else {
        sink.memory = &result.data;
    }
    Progress watch;
    watch.cancelled = cancelled;
    watch.report = &progress;

    CURL *curl = easy.curl;
    const QByteArray url = request.url.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(request.caFile);
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTPS));
#endif
    // Redirects are not followed, and both the peer certificate and its host name are checked; a
    // set caFile replaces the default CA bundle.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!request.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent);
    // FAILONERROR turns any HTTP status of 400 or above into CURLE_HTTP_RETURNED_ERROR without
    // writing the error page to the sink. NOSIGNAL keeps libcurl's timeouts from using signals,
    // which is needed on a worker thread.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeout));
    if (request.totalTimeout > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(request.totalTimeout));
    // A transfer that stalls for half a minute is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    if (file.isOpen())
        file.close();
    if (code == CURLE_OK) {
        result.outcome = TransferResult::Ok;
        return result;
    }
    // A failed memory download drops its data, so callers never see a partial body. Every HTTP
    // error status becomes NotFound, and codes that are not listed, such as the write error after
    // a cap breach, keep the default Failed.
    result.data.clear();
    if (code == CURLE_ABORTED_BY_CALLBACK)
        result.outcome = TransferResult::Cancelled;
    else if (code == CURLE_HTTP_RETURNED_ERROR)
        result.outcome = TransferResult::NotFound;
    else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST
             || code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_OPERATION_TIMEDOUT
             || code == CURLE_SSL_CONNECT_ERROR || code == CURLE_PEER_FAILED_VERIFICATION
             || code == CURLE_SSL_CACERT_BADFILE || code == CURLE_LOGIN_DENIED)
        result.outcome = TransferResult::NoConnection;
    // The sink flags come before libcurl's text because a refused write only yields a generic
    // write error there.
    if (sink.tooLarge)
        result.error = QStringLiteral("sunucunun gönderdiği veri beklenenden büyük");
    else if (sink.writeFailed)
        result.error = QStringLiteral("yazılamadı: %1").arg(request.destinationFile);
    else
        result.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    return result;
}

// At most one worker exists at a time; the join returns quickly because the old flag has just been
// set. The identity of the fresh flag is what marks a posted result as belonging to this run.
void UpdateTransfer::start(const TransferRequest &request)
{
    cancel();
    join();
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    m_running = true;
    auto cancelled = m_cancelled;
    m_worker = std::thread([this, request, cancelled] {
        auto report = [this](qint64 received, qint64 total) {
            QMetaObject::invokeMethod(
                this, [this, received, total] { emit progress(received, total); },
                Qt::QueuedConnection);
        };
        TransferResult result = perform(request, cancelled.get(), report);
        QMetaObject::invokeMethod(
            this,
            [this, result, cancelled] {
                // A result that comes after a newer start belongs to nobody.
                if (cancelled != m_cancelled)
                    return;
                // The worker has made its last call and is returning, so this join waits only
                // briefly and leaves m_worker free for the next start.
                join();
                m_running = false;
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
}

void UpdateTransfer::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
}

// finished arrives through a queued call on this thread, so the loop must spin for the result to
// come. The connection is removed afterwards so later asynchronous starts do not write into this
// dead local.
TransferResult UpdateTransfer::run(const TransferRequest &request)
{
    QEventLoop loop;
    TransferResult result;
    const QMetaObject::Connection done =
        connect(this, &UpdateTransfer::finished, &loop, [&](const TransferResult &r) {
            result = r;
            loop.quit();
        });
    start(request);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(done);
    return result;
}

} // namespace update
