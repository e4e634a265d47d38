// orvendo-updater: started by the program after it has downloaded, verified and unpacked an
// update into a private folder inside the installation. Waits for the program to end, swaps
// the new files in (putting the old ones back if any step fails) and starts the program again
// in the same working folder, with the environment it was given.

#include "platform/update/updatelog.h"
#include "platform/update/updaterswap.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

// The exit codes tell the caller which stage stopped the run.
enum ExitCode { Done = 0, BadArguments = 2, ProgramStillRunning = 3, SwapFailed = 4,
                RestartFailed = 5 };

// Only the private folder the program made for this update is removed.
void removeStaging(const QString &cleanup, const QString &target)
{
    // The folder is removed only if it is non-empty, an existing directory, named with the
    // ".guncelleme-" prefix and directly inside the target. For example, with target /opt/app,
    // /opt/app/.guncelleme-5 is removed, but /opt/app/sub/.guncelleme-5 and /tmp/.guncelleme-5 are
    // kept.
    const QFileInfo folder(cleanup);
    if (cleanup.isEmpty() || !folder.isDir()
        || !folder.fileName().startsWith(QStringLiteral(".guncelleme-"))
        || QFileInfo(folder.path()).canonicalFilePath() != QFileInfo(target).canonicalFilePath())
        return;
    QDir(cleanup).removeRecursively();
}

bool restart(const QString &program, const QString &workdir, const update::UpdateLog &log)
{
    // Starts the program detached with no arguments in the given working folder and does not wait
    // for it; the outcome is logged and returned.
    if (QProcess::startDetached(program, {}, workdir)) {
        log.write(QStringLiteral("Program başlatıldı: %1").arg(program));
        return true;
    }
    log.write(QStringLiteral("Program başlatılamadı: %1").arg(program));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvendo-updater"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Doğrulanmış güncellemeyi program kapandıktan sonra yerine koyar."));
    parser.addHelpOption();
    const QCommandLineOption pid(QStringLiteral("pid"), QStringLiteral("Beklenecek programın süreç numarası."), QStringLiteral("no"));
    const QCommandLineOption source(QStringLiteral("source"), QStringLiteral("Açılmış paketin klasörü."), QStringLiteral("klasör"));
    const QCommandLineOption target(QStringLiteral("target"), QStringLiteral("Programın klasörü."), QStringLiteral("klasör"));
    const QCommandLineOption program(QStringLiteral("program"), QStringLiteral("Sonra başlatılacak program."), QStringLiteral("dosya"));
    const QCommandLineOption workdir(QStringLiteral("workdir"), QStringLiteral("Programın çalışma klasörü."), QStringLiteral("klasör"));
    const QCommandLineOption wait(QStringLiteral("wait"), QStringLiteral("En çok bekleme, saniye (60)."), QStringLiteral("sn"), QStringLiteral("60"));
    const QCommandLineOption cleanup(QStringLiteral("cleanup"), QStringLiteral("Sonunda silinecek geçici klasör."), QStringLiteral("klasör"));
    const QCommandLineOption logFile(QStringLiteral("log"), QStringLiteral("UPDATE.LOG dosyası."), QStringLiteral("dosya"));
    parser.addOptions({pid, source, target, program, workdir, wait, cleanup, logFile});
    parser.process(app);

    bool pidOk = false;
    // A missing --pid gives an empty string, which fails the conversion and sets pidOk to false.
    const qint64 programPid = parser.value(pid).toLongLong(&pidOk);
    bool waitOk = false;
    // --wait defaults to "60", so waitOk fails only on a non-numeric value; negative values are
    // rejected, and 0 is allowed.
    const int waitSeconds = parser.value(wait).toInt(&waitOk);
    const QString targetDir = parser.value(target);
    if (!pidOk || !waitOk || waitSeconds < 0 || !QFileInfo(parser.value(source)).isDir()
        || !QFileInfo(targetDir).isDir() || parser.value(program).isEmpty()) {
        std::fprintf(stderr, "orvendo-updater: --pid, --source, --target ve --program gerekli\n");
        return BadArguments;
    }
    const update::UpdateLog log(parser.value(logFile), {});
    // Without --workdir the program is restarted in the target folder.
    const QString workingDir = parser.isSet(workdir) ? parser.value(workdir) : targetDir;

    log.write(QStringLiteral("Güncelleyici: %1 numaralı program bekleniyor").arg(programPid));
    // Seconds are turned into milliseconds, e.g. the default 60 becomes 60000.
    if (!update::waitForProcessEnd(programPid, waitSeconds * 1000)) {
        log.write(QStringLiteral("Program %1 saniyede kapanmadı; dosyalar değiştirilmedi")
                      .arg(waitSeconds));
        // The program is still running, so no files are touched and it is not restarted; only the
        // staging folder is removed.
        removeStaging(parser.value(cleanup), targetDir);
        return ProgramStillRunning;
    }

    QStringList replaced;
    QString error;
    // replaced receives the files that were put in place, and its size is logged on success.
    if (!update::swapFiles(parser.value(source), targetDir, &replaced, &error)) {
        log.write(QStringLiteral("Dosyalar değiştirilemedi, eskileri geri kondu: %1").arg(error));
        removeStaging(parser.value(cleanup), targetDir);
        // The old version runs again, so the user is not left without the program.
        restart(parser.value(program), workingDir, log);
        return SwapFailed;
    }
    log.write(QStringLiteral("%1 dosya yerine kondu").arg(replaced.size()));
    removeStaging(parser.value(cleanup), targetDir);
    // The swap succeeded, but the exit code is Done only if the restart also worked.
    return restart(parser.value(program), workingDir, log) ? Done : RestartFailed;
}
