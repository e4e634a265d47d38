#include "credentialstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {
// A key nobody writes: reading it tells whether the store answers.
const QString probeKey = QStringLiteral("orvendo-store-probe");
} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
}

KeychainCredentialStore::Outcome KeychainCredentialStore::run(QKeychain::Job *job, QString *text)
{
    // The job deletes itself when it finishes, also after we stopped waiting for it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString data;
    // Connected to the loop: once we stop waiting, a late answer reaches nothing of ours.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        error = done->error();
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            data = reader->textData();
        loop.quit();
    });
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        m_available = false; // a store that does not answer is not asked again
        return Outcome::Unavailable;
    }
    switch (error) {
    case QKeychain::NoError:
        if (text)
            *text = data;
        return Outcome::Done;
    case QKeychain::EntryNotFound:
        return Outcome::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        m_available = false;
        return Outcome::Unavailable;
    default:
        return Outcome::Failed;
    }
}

bool KeychainCredentialStore::isAvailable()
{
    if (!m_available) {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(probeKey);
        const Outcome outcome = run(job);
        m_available = outcome == Outcome::Done || outcome == Outcome::NotFound;
    }
    return *m_available;
}

std::optional<QString> KeychainCredentialStore::read(const QString &key)
{
    if (!isAvailable())
        return std::nullopt;
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    QString secret;
    if (run(job, &secret) != Outcome::Done)
        return std::nullopt;
    return secret;
}

bool KeychainCredentialStore::write(const QString &key, const QString &secret)
{
    if (!isAvailable())
        return false;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    return run(job) == Outcome::Done;
}

bool KeychainCredentialStore::remove(const QString &key)
{
    if (!isAvailable())
        return false;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = run(job);
    return outcome == Outcome::Done || outcome == Outcome::NotFound;
}

CredentialStore &systemCredentialStore()
{
    static KeychainCredentialStore store;
    return store;
}
