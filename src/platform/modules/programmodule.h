#pragma once

#include <QFunctionPointer>
#include <QString>

// Modules beside the program (modules/<name>.so): parts whose libraries are large and needed
// late, opened on first use so that the program starts without them.

// True when the module's file is there.
bool programModuleFound(const QString &name);

// The exported function `symbol` of the module, the module opened on the first call and kept
// open for the process; nullptr, with a warning, when the module or the function is missing.
QFunctionPointer programModuleFunction(const QString &name, const char *symbol);
