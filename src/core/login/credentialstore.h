#pragma once

#include <QString>

#include <optional>

enum class KeychainOperation;
enum class KeychainOutcome;

// Where a remembered password is kept: the operating system's credential store. Tests use an
// in-memory store behind the same interface.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // Whether secrets can be kept here at all (no store service: false).
    virtual bool isAvailable() = 0;
    // The secret under the key; nothing when there is none or the store cannot be reached.
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
    // True also when there was nothing to remove.
    virtual bool remove(const QString &key) = 0;
};

// The operating system's store through QtKeychain (the secret service, the Windows credential
// manager, the macOS keychain), in the module orvendo-keychain. Every job runs to its end in a
// local event loop, but never longer than the timeout, so that a store that does not answer
// cannot hang the caller. No clear-text fallback: without a store (or without the module)
// nothing is kept.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(const QString &service = QStringLiteral("Orvendo"),
                                     int timeoutMs = 3000);

    bool isAvailable() override;
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    KeychainOutcome run(KeychainOperation operation, const QString &key, QString *data);

    QString m_service;
    int m_timeoutMs;
    std::optional<bool> m_available;
};

// The program's store (one for the process).
CredentialStore &systemCredentialStore();
