/*
 * Resolves ini file names against the program folder and reads and writes them through
 * IniDocument. The folder and the error hook share one record guarded by a mutex. fileMutex
 * serializes every read and write in this process, and writers also take a lock file beside the
 * ini file to keep other processes apart. IniOku reads under the mutex and answers from the parsed
 * document; IniYazHepsi reads, edits every value and replaces the file while holding both locks.
 */
#include "globalnew.h"
#include "inidocument.h"
#include "inifiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>

#include <atomic>

namespace {

// How long a writer waits for another program's write to the same ini file.
std::atomic<int> lockWaitMs{10000};

struct ProgramFolder
{
    QMutex mutex;
    QString directory;
    IniErrorHook errorHook;
};

ProgramFolder &folder()
{
    static ProgramFolder instance;
    return instance;
}

// One reader or writer of ini files at a time, so that a write is never read half done.
QMutex &fileMutex()
{
    static QMutex mutex;
    return mutex;
}

void reportReadError()
{
    IniErrorHook hook;
    {
        QMutexLocker lock(&folder().mutex);
        // The hook is copied under the lock and called outside it, so a hook may call
        // setIniErrorHook without blocking on the non-recursive mutex.
        hook = folder().errorHook;
    }
    const QString text = QStringLiteral("Ini dosyadan okunamadı");
    const QString caption = QStringLiteral("Hata");
    if (hook)
        hook(text, caption);
    else
        qWarning("%s: %s", qPrintable(caption), qPrintable(text));
}

enum class ReadResult { Read, Missing, Failed };

ReadResult readDocument(const QString &path, IniDocument *document)
{
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    // A path that exists but is a folder, or a file that cannot be opened or read in full, counts
    // as a failure, unlike a missing file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Failed;
    *document = IniDocument::fromBytes(bytes);
    return ReadResult::Read;
}

} // namespace

void setProgramDirectory(const QString &directory)
{
    QMutexLocker lock(&folder().mutex);
    folder().directory = directory;
}

QString programDirectory()
{
    {
        QMutexLocker lock(&folder().mutex);
        if (!folder().directory.isEmpty())
            return folder().directory;
    }
    // Read outside the lock; an empty directory falls back to the executable's folder.
    return QCoreApplication::applicationDirPath();
}

QString programFilePath(const QString &fileName)
{
    return QDir(programDirectory()).filePath(fileName);
}

void setIniErrorHook(IniErrorHook hook)
{
    QMutexLocker lock(&folder().mutex);
    folder().errorHook = std::move(hook);
}

QString IniOku(const QString &fileName, const QString &section, const QString &key,
               const QString &defaultValue)
{
    IniDocument document;
    ReadResult result;
    {
        QMutexLocker lock(&fileMutex());
        result = readDocument(programFilePath(fileName), &document);
    }
    switch (result) {
    case ReadResult::Missing:
        return defaultValue;
    case ReadResult::Failed:
        reportReadError();
        return QString();
    case ReadResult::Read:
        break;
    }
    return document.value(section, key, defaultValue);
}

void setIniLockWait(int milliseconds)
{
    lockWaitMs = milliseconds;
}

bool IniYaz(const QString &fileName, const QString &section, const QString &key,
            const QString &value)
{
    return IniYazHepsi(fileName, {{section, key, value}});
}

bool IniYazHepsi(const QString &fileName, const QList<IniDegeri> &values)
{
    const QString path = programFilePath(fileName);
    QMutexLocker lock(&fileMutex());
    // Other programs (a second user of the terminal server, orvendo-config) write the same
    // file: the lock file keeps their read-modify-writes apart.
    QLockFile fileLock(path + QStringLiteral(".lock"));
    if (!fileLock.tryLock(lockWaitMs))
        return false;
    IniDocument document;
    // A missing file leaves the document empty, so the keys go into a new file.
    if (readDocument(path, &document) == ReadResult::Failed)
        return false;
    for (const IniDegeri &item : values) {
        // Returns before anything is written, so a single value that an ini line cannot hold
        // leaves the file untouched; the lock file is released when fileLock goes out of scope.
        if (!document.setValue(item.section, item.key, item.value))
            return false;
    }
    // Written beside and then put in place: a failed write leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.toBytes();
    if (file.write(bytes) != bytes.size())
        return false;
    // If commit is never reached, the saved copy is discarded and the old file stays.
    return file.commit();
}
