#pragma once

#include <QString>

#include <functional>

// Where the program keeps its local files (Ayarlar.ini and the like): the executable's folder.
// Tests and tools point it elsewhere; an empty text restores the executable's folder.
void setProgramDirectory(const QString &directory);
QString programDirectory();
// Full path of a file in the program's folder.
QString programFilePath(const QString &fileName);

// Where the program writes its own files (the user's Ayarlar.ini values, the log, UPDATE.LOG,
// the login picture, a first-start demo): the program folder, unless the start names the
// user's data folder because the program folder is not the program's to write (a package).
// Then an ini file of the program folder is read in two layers: the user's file of the same
// name in the data folder first, key by key, then the program folder's (the administrator's);
// IniYaz writes only the user's file. An empty text restores the program folder.
void setDataDirectory(const QString &directory);
QString dataDirectory();
// Full path of a file in the data folder.
QString dataFilePath(const QString &fileName);
// The folder of the file whose value IniOku returns for the key: the data folder when the
// user's file holds it, the folder of fileName otherwise. Relative paths in a value are read
// from there.
QString iniValueFolder(const QString &fileName, const QString &section, const QString &key);

// How IniOku tells the user that an ini file could not be read (text, caption). The window
// layer installs a message box; without one the message goes to the log.
using IniErrorHook = std::function<void(const QString &text, const QString &caption)>;
void setIniErrorHook(IniErrorHook hook);
