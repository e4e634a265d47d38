/*
 * Keeps secrets in a QHash keyed by name, or, when constructed with available false, refuses
 * everything. In that case read gives nullopt, and write and remove return false without touching
 * the map. secrets() exposes the map so that tests can check what the login window stored or
 * removed.
 */
#pragma once

#include "core/login/credentialstore.h"

#include <QHash>

// The credential store of the tests: a map in memory, or no store at all.
class MemoryCredentialStore : public CredentialStore
{
public:
    explicit MemoryCredentialStore(bool available = true)
        : m_available(available)
    {
    }

    bool isAvailable() override { return m_available; }
    std::optional<QString> read(const QString &key) override
    {
        if (!m_available || !m_secrets.contains(key))
            return std::nullopt;
        return m_secrets.value(key);
    }
    bool write(const QString &key, const QString &secret) override
    {
        if (!m_available)
            return false;
        m_secrets.insert(key, secret);
        return true;
    }
    bool remove(const QString &key) override
    {
        if (!m_available)
            return false;
        m_secrets.remove(key);
        return true;
    }

    const QHash<QString, QString> &secrets() const { return m_secrets; }

private:
    bool m_available;
    QHash<QString, QString> m_secrets;
};
