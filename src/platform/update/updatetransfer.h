#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>

namespace update {

// One download from the update server.
struct TransferRequest
{
    QUrl url;                 // https:// only; nothing else is spoken
    QString user;             // sent only when not empty, never inside the address
    QString password;
    QString caFile;           // CA certificates for a private server; empty: the system's
    QString destinationFile;  // empty: the body is kept in memory
    qint64 maxBytes = 64 * 1024;
    int connectTimeout = 5;   // seconds
    int totalTimeout = 15;    // seconds; 0: no limit, only a stalled transfer is given up
};

struct TransferResult
{
    enum Outcome { Ok, Cancelled, NoConnection, NotFound, Failed };
    Outcome outcome = Failed;
    QString error; // libcurl's text; never holds the account
    QByteArray data;
    long httpStatus = 0;

    bool ok() const { return outcome == Ok; }
};

// A download that runs on a worker thread of its own, so the window thread keeps painting and
// can stop it. The worker touches nothing but the request and its own buffers; progress and the
// result reach this object's thread as queued signals.
class UpdateTransfer : public QObject
{
    Q_OBJECT

public:
    explicit UpdateTransfer(QObject *parent = nullptr);
    ~UpdateTransfer() override; // stops and joins a running transfer

    static constexpr const char *userAgent = "TWebUpdate";

    void start(const TransferRequest &request);
    // Stops the running transfer; finished() follows with Cancelled.
    void cancel();
    bool running() const { return m_running; }

    // Starts and waits for the result in a local event loop that lets painting and timers run
    // but no user input.
    TransferResult run(const TransferRequest &request);

    // The same download on the calling thread.
    static TransferResult perform(const TransferRequest &request,
                                  const std::atomic_bool *cancelled = nullptr,
                                  const std::function<void(qint64, qint64)> &progress = {});

signals:
    void progress(qint64 received, qint64 total);
    void finished(const update::TransferResult &result);

private:
    void join();

    std::thread m_worker;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    bool m_running = false;
};

} // namespace update

Q_DECLARE_METATYPE(update::TransferResult)
