/*
 * Keeps the process-wide embedded host in an atomic pointer, and a per-thread row limit that
 * RowLimitScope sets for its lifetime and restores on destruction, so scopes nest.
 */
#include "embeddedhost.h"

#include <atomic>

namespace db {

namespace {
std::atomic<EmbeddedHost *> currentHost{nullptr};
thread_local int rowLimit = 0;
} // namespace

void setEmbeddedHost(EmbeddedHost *host)
{
    currentHost.store(host);
}

EmbeddedHost *embeddedHost()
{
    return currentHost.load();
}

int requestedRowLimit()
{
    return rowLimit;
}

RowLimitScope::RowLimitScope(int rows)
    : m_previous(rowLimit)
{
    rowLimit = rows > 0 ? rows : 0;
}

RowLimitScope::~RowLimitScope()
{
    rowLimit = m_previous;
}

} // namespace db
