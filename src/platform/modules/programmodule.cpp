/*
 * Finds and opens shared libraries kept in a modules folder beside the executable: modulePath
 * builds the path without a suffix, programModuleFound tests it with each of three platform
 * suffixes, and programModuleFunction lets QLibrary add the suffix itself and resolves one symbol.
 */
#include "programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

QString modulePath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modules/") + name);
}

} // namespace

bool programModuleFound(const QString &name)
{
    for (const char *suffix : {".so", ".dll", ".dylib"}) {
        if (QFileInfo::exists(modulePath(name) + QLatin1String(suffix)))
            return true;
    }
    return false;
}

QFunctionPointer programModuleFunction(const QString &name, const char *symbol)
{
    // Never unloaded: objects the module made live until the process ends.
    QLibrary module(modulePath(name));
    // resolve loads the library when needed; a missing file and a missing symbol both end here
    // with a null result.
    const QFunctionPointer function = module.resolve(symbol);
    if (!function)
        qWarning("orvendo: %s", qPrintable(module.errorString()));
    return function;
}
