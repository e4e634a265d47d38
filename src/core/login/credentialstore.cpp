/*
 * Keeps secrets in the system credential store through a job function looked up in a program
 * module at run time. Every operation goes through run, which passes the service, key, data and
 * timeout to that function. isAvailable probes once and caches the answer, and read, write and
 * remove refuse to work without a store.
 */
#include "credentialstore.h"

#include "keychain/keychainjob.h"

#include "platform/modules/programmodule.h"

namespace {
// A key nobody writes: reading it tells whether the store answers.
const QString probeKey = QStringLiteral("orvendo-store-probe");

using KeychainJob = decltype(&orvendoKeychainJob);

KeychainJob keychainJob()
{
    // Looked up once, on first use; a null result turns every call into Unavailable.
    static const auto job = reinterpret_cast<KeychainJob>(
        programModuleFunction(QStringLiteral("orvendo-keychain"), "orvendoKeychainJob"));
    return job;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
}

KeychainOutcome KeychainCredentialStore::run(KeychainOperation operation, const QString &key,
                                             QString *data)
{
    const KeychainJob job = keychainJob();
    const auto outcome = job ? KeychainOutcome(job(int(operation), &m_service, &key, data,
                                                   m_timeoutMs))
                             : KeychainOutcome::Unavailable;
    if (outcome == KeychainOutcome::Unavailable)
        m_available = false; // a store that is missing or does not answer is not asked again
    return outcome;
}

bool KeychainCredentialStore::isAvailable()
{
    // The probe key is never written, so a working store answers NotFound, which counts as
    // available.
    if (!m_available) {
        const KeychainOutcome outcome = run(KeychainOperation::Read, probeKey, nullptr);
        m_available = outcome == KeychainOutcome::Done || outcome == KeychainOutcome::NotFound;
    }
    return *m_available;
}

std::optional<QString> KeychainCredentialStore::read(const QString &key)
{
    if (!isAvailable())
        return std::nullopt;
    QString secret;
    if (run(KeychainOperation::Read, key, &secret) != KeychainOutcome::Done)
        return std::nullopt;
    return secret;
}

bool KeychainCredentialStore::write(const QString &key, const QString &secret)
{
    if (!isAvailable())
        return false;
    // run takes a non-const pointer, so the secret is copied into a local first.
    QString data = secret;
    return run(KeychainOperation::Write, key, &data) == KeychainOutcome::Done;
}

bool KeychainCredentialStore::remove(const QString &key)
{
    if (!isAvailable())
        return false;
    const KeychainOutcome outcome = run(KeychainOperation::Remove, key, nullptr);
    // A key that was already missing counts as removed.
    return outcome == KeychainOutcome::Done || outcome == KeychainOutcome::NotFound;
}

CredentialStore &systemCredentialStore()
{
    static KeychainCredentialStore store;
    return store;
}
