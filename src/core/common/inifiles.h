#pragma once

#include <QList>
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

// One key of an ini file and the value to write.
struct IniDegeri
{
    QString section;
    QString key;
    QString value;
};

// Writes every value into the ini file in one read-modify-write: all or none. Every writer
// (IniYaz too) holds the lock file "<file>.lock" around its read-modify-write, so two programs
// writing one file never lose each other's keys; the new file is put in place atomically.
// False when the lock is not had in time (setIniLockWait), a value cannot be held by an ini line,
// or the file cannot be read or written; the file is then as it was.
bool IniYazHepsi(const QString &fileName, const QList<IniDegeri> &values);
// How long a writer waits for another program's lock: 10 seconds; tests shorten it.
void setIniLockWait(int milliseconds);
