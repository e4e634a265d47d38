// The module that holds QtKeychain (orvendo-keychain).

#include "keychainjob.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

// The service names the keychain entry group; data is read only for Write and must then be
// non-null.
QKeychain::Job *newJob(KeychainOperation operation, const QString &service, const QString *data)
{
    switch (operation) {
    case KeychainOperation::Read:
        return new QKeychain::ReadPasswordJob(service);
    case KeychainOperation::Write: {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setTextData(*data);
        return job;
    }
    case KeychainOperation::Remove:
        return new QKeychain::DeletePasswordJob(service);
    }
    return nullptr;
}

} // namespace

// Exported with C linkage so it can be looked up by name; operation is a KeychainOperation value
// and the return is a KeychainOutcome value.
extern "C" Q_DECL_EXPORT int orvendoKeychainJob(int operation, const QString *service,
                                                const QString *key, QString *data, int timeoutMs)
{
    QKeychain::Job *job = newJob(KeychainOperation(operation), *service, data);
    if (!job)
        return int(KeychainOutcome::Failed);
    job->setKey(*key);
    // The job deletes itself when it finishes, also after we stopped waiting for it.
    job->setAutoDelete(true);
    // No fallback to unencrypted storage: without a keychain backend the job fails instead.
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
    // Connected to the loop: once we stop waiting, a late answer reaches nothing of ours.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        error = done->error();
        if (auto *reader = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            text = reader->textData();
        loop.quit();
    });
    // Both the timer and the answer are tied to the loop, so neither fires once the loop is gone.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // The job may already have finished inside start, and then no loop is run; user input is held
    // back while waiting.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // After a timeout the job keeps running and deletes itself when it ends.
    if (!finished)
        return int(KeychainOutcome::Unavailable);
    switch (error) {
    case QKeychain::NoError:
        // data is overwritten only by a successful read; for Write it was input.
        if (data && operation == int(KeychainOperation::Read))
            *data = text;
        return int(KeychainOutcome::Done);
    case QKeychain::EntryNotFound:
        return int(KeychainOutcome::NotFound);
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return int(KeychainOutcome::Unavailable);
    default:
        return int(KeychainOutcome::Failed);
    }
}
