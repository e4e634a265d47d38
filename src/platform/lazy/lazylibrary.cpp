/*
 * Opens a library once through QLibrary. On success it keeps the library for the process; on
 * failure it logs the loader's error, and resolve then returns nullptr.
 */
#include "lazylibrary.h"

#include <QLibrary>

LazyLibrary::LazyLibrary(const char *name, int version)
{
    auto *library = new QLibrary(QString::fromLatin1(name), version);
    if (library->load()) {
        m_library = library; // never unloaded: what it handed out stays valid
    } else {
        qWarning("orvendo: %s", qPrintable(library->errorString()));
        delete library;
    }
}

QFunctionPointer LazyLibrary::resolve(const char *symbol) const
{
    return m_library ? m_library->resolve(symbol) : nullptr;
}
