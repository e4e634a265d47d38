#pragma once

#include <QString>

#include <functional>

// Where the program keeps its local files (Ayarlar.ini and the like): the executable's folder.
// Tests and tools point it elsewhere; an empty text restores the executable's folder.
void setProgramDirectory(const QString &directory);
QString programDirectory();
// Full path of a file in the program's folder.
QString programFilePath(const QString &fileName);

// How IniOku tells the user that an ini file could not be read (text, caption). The window
// layer installs a message box; without one the message goes to the log.
using IniErrorHook = std::function<void(const QString &text, const QString &caption)>;
void setIniErrorHook(IniErrorHook hook);
