// Time from process start to the first shown main window (offscreen), as a ratio to a minimal
// Qt program that shows one empty window. Prints startup_ms, baseline_ms and startup_ratio, and
// for comparison floor_ms and floor_ratio: a program that shows about the first window's content
// with the program's libraries, and nothing behind it (startup-floor).

#include "benchutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 9;

// Milliseconds until the program says "orvendo: shown"; -1 when it never does.
double timeToReady(const QString &program, const QString &folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVENDO_MESSAGES_TO_STDERR"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return -1;
    QByteArray out;
    double elapsed = -1;
    while (clock.elapsed() < 60000) {
        process.waitForReadyRead(50);
        out += process.readAllStandardOutput();
        if (out.contains("orvendo: shown")) {
            elapsed = clock.nsecsElapsed() / 1e6;
            break;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString orvendo = bin.filePath(QStringLiteral("orvendo"));
    const QString baseline = bin.filePath(QStringLiteral("startup-baseline"));
    const QString floorProgram = bin.filePath(QStringLiteral("startup-floor"));

    // A private copy: its own instance lock and its own demo databases, made by a first run.
    QTemporaryDir folder;
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("orvendo"));
    if (!QFile::copy(orvendo, copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(orvendo));
        return 1;
    }
    if (timeToReady(copy, folder.path()) < 0) {
        std::fprintf(stderr, "orvendo did not start\n");
        return 1;
    }
    timeToReady(baseline, folder.path());
    timeToReady(floorProgram, folder.path());

    std::vector<double> program;
    std::vector<double> yardstick;
    std::vector<double> content;
    for (int i = 0; i < runs; ++i) {
        const double p = timeToReady(copy, folder.path());
        const double b = timeToReady(baseline, folder.path());
        const double f = timeToReady(floorProgram, folder.path());
        if (p < 0 || b < 0 || f < 0) {
            std::fprintf(stderr, "a run did not reach its window\n");
            return 1;
        }
        program.push_back(p);
        yardstick.push_back(b);
        content.push_back(f);
    }
    const double p = median(program);
    const double b = median(yardstick);
    const double f = median(content);
    std::printf("startup_ms: %.1f\n", p);
    std::printf("baseline_ms: %.1f\n", b);
    std::printf("startup_ratio: %.2f\n", p / b);
    std::printf("floor_ms: %.1f\n", f);
    std::printf("floor_ratio: %.2f\n", f / b);
    return 0;
}
