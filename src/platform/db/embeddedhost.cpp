#include "embeddedhost.h"

#include <atomic>

namespace db {

namespace {
std::atomic<EmbeddedHost *> currentHost{nullptr};
}

void setEmbeddedHost(EmbeddedHost *host)
{
    currentHost.store(host);
}

EmbeddedHost *embeddedHost()
{
    return currentHost.load();
}

} // namespace db
