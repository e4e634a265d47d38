/*
 * Lets the updater replace installed files. waitForProcessEnd polls until the given process is
 * gone, and swapFiles then moves each file of an unpacked source tree into the target. Before a
 * file is replaced, the old one is moved into a ".yedek-" backup folder inside the target, and
 * every step is recorded. On a failure the steps are undone in reverse: new files are removed,
 * backups are moved back, folders that were created are removed and the backup folder is deleted.
 * On success only the backup folder is deleted.
 */
#include "updaterswap.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <filesystem>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#endif

namespace fs = std::filesystem;

namespace update {

namespace {

fs::path toPath(const QString &path)
{
    // The path is turned into native 8-bit form before it becomes a std::filesystem path.
    return fs::path(QFile::encodeName(path).toStdString());
}

bool processRunning(qint64 pid)
{
#ifdef Q_OS_WIN
    // SYNCHRONIZE is enough to wait on the process; a process that cannot be opened counts as
    // ended.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return false;
    // A zero-timeout wait times out only while the process is still running.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only probes the process; ESRCH means there is no such process, while other errors
    // such as EPERM mean it exists and fall through.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    // A process that has ended but was not yet reaped by its parent is done with its files.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        // The state follows the last ')', because the command name in parentheses may itself
        // contain ')' or spaces: in "42 (a) b) Z 1" the last ')' is followed by a space and 'Z'.
        // When /proc cannot be read, the process counts as running.
        if (close > 0 && close + 2 < text.size() && text.at(close + 2) == 'Z')
            return false;
    }
    return true;
#endif
}

struct Step
{
    QString relative;
    // Tells undo whether a backup must be moved back.
    bool hadOld = false;
};

} // namespace

bool waitForProcessEnd(qint64 pid, int timeoutMs)
{
    // A pid of zero or less means there is nothing to wait for.
    if (pid <= 0)
        return true;
    QElapsedTimer waited;
    waited.start();
    // Polls every 100 ms, so a 1000 ms timeout allows about ten checks before giving up.
    while (processRunning(pid)) {
        if (waited.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

bool swapFiles(const QString &source, const QString &target, QStringList *replaced,
               QString *error)
{
    QStringList files;
    // Hidden files are included, so dot files in the source are installed too; folders come only
    // from the files' paths.
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(source).relativeFilePath(it.next());
    std::sort(files.begin(), files.end());

    const QDir targetDir(target);
    // The backup folder is named by the current time in milliseconds since the epoch.
    const QString backup = targetDir.filePath(
        QStringLiteral(".yedek-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    QList<Step> done;
    QStringList createdDirs;

    auto undo = [&]() {
        // Undo runs in reverse order and ignores its own errors, so one failed step does not stop
        // the others from being restored.
        for (auto step = done.crbegin(); step != done.crend(); ++step) {
            std::error_code ignored;
            const fs::path installed = toPath(targetDir.filePath(step->relative));
            fs::remove(installed, ignored);
            if (step->hadOld)
                fs::rename(toPath(QDir(backup).filePath(step->relative)), installed, ignored);
        }
        // Folders are listed outermost first, so reverse order removes the innermost first; rmdir
        // removes only folders that are empty.
        for (auto dir = createdDirs.crbegin(); dir != createdDirs.crend(); ++dir)
            QDir().rmdir(*dir);
        QDir(backup).removeRecursively();
    };
    auto fail = [&](const QString &text) {
        undo();
        if (error)
            *error = text;
        return false;
    };

    for (const QString &relative : std::as_const(files)) {
        const QString installed = targetDir.filePath(relative);
        const QFileInfo old(installed);
        // Folders that must be created for the file, outermost first, to be removed on undo.
        QStringList missing;
        // Walks up to the first existing folder: installing "a/b/c.txt" where only the target
        // exists gives missing target/a, then target/a/b.
        for (QFileInfo parent(old.path()); !parent.exists(); parent.setFile(parent.path()))
            missing.prepend(parent.filePath());
        if (!missing.isEmpty()) {
            if (!QDir().mkpath(old.path()))
                return fail(QStringLiteral("klasör açılamadı: %1").arg(old.path()));
            createdDirs << missing;
        }
        // A file standing where a folder is needed is refused here.
        if (!QFileInfo(old.path()).isDir())
            return fail(QStringLiteral("klasör değil: %1").arg(old.path()));
        // isSymLink also catches a dangling link, for which exists() is false.
        Step step{relative, old.exists() || old.isSymLink()};
        std::error_code failure;
        if (step.hadOld) {
            // A real folder in the file's place is refused; a link to a folder is backed up as a
            // link.
            if (old.isDir() && !old.isSymLink())
                return fail(QStringLiteral("dosyanın yerinde bir klasör var: %1").arg(relative));
            const QString saved = QDir(backup).filePath(relative);
            // The backup mirrors the relative paths below the backup folder.
            QDir().mkpath(QFileInfo(saved).path());
            fs::rename(toPath(installed), toPath(saved), failure);
            if (failure)
                return fail(QStringLiteral("yedeklenemedi: %1: %2")
                                .arg(relative, QString::fromStdString(failure.message())));
        }
        // The step is recorded before installing, so a failed install still has its backup
        // restored.
        done << step;
        // A rename fails across file systems, which leads to the copy below.
        fs::rename(toPath(QDir(source).filePath(relative)), toPath(installed), failure);
        if (failure) {
            // Another file system: copy beside it, then rename.
            failure.clear();
            // The copy goes to a ".yeni" name beside the target and is then renamed, so the
            // installed name never holds a partial copy.
            const fs::path temporary = toPath(installed + QStringLiteral(".yeni"));
            fs::copy_file(toPath(QDir(source).filePath(relative)), temporary,
                          fs::copy_options::overwrite_existing, failure);
            if (!failure)
                fs::rename(temporary, toPath(installed), failure);
            if (failure) {
                std::error_code ignored;
                fs::remove(temporary, ignored);
                return fail(QStringLiteral("yerine konamadı: %1: %2")
                                .arg(relative, QString::fromStdString(failure.message())));
            }
        }
    }
    // The backup is deleted only after every file is in place.
    QDir(backup).removeRecursively();
    if (replaced)
        *replaced = files;
    return true;
}

} // namespace update
