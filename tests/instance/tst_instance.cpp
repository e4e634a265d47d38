// One running instance per executable path: the guard itself, and the real program started
// twice from one folder and once from another.

#include "core/checkprevious.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString programBinary()
{
    return QDir(qEnvironmentVariable("ORVENDO_BINARY_DIR"))
        .filePath(QStringLiteral("bin/orvendo"));
}

// The program copied into a folder of its own, started with message windows on stderr.
class ProgramCopy
{
public:
    explicit ProgramCopy(const QString &folder)
        : m_binary(QDir(folder).filePath(QStringLiteral("orvendo")))
    {
        if (!QFile::exists(m_binary))
            QFile::copy(programBinary(), m_binary);
    }

    std::unique_ptr<QProcess> start() const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVENDO_MESSAGES_TO_STDERR"), QStringLiteral("1"));
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(QFileInfo(m_binary).absolutePath());
        process->start(m_binary, {});
        return process;
    }

    bool exists() const { return QFile::exists(m_binary); }

private:
    QString m_binary;
};

void stop(QProcess *process)
{
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(10000);
    }
}

} // namespace

class TestInstance : public QObject
{
    Q_OBJECT

private slots:
    void keyDependsOnPathOnly();
    void guardRefusesSecondAndWakesFirst();
    void secondProgramFromSameFolderExits();
};

void TestInstance::keyDependsOnPathOnly()
{
    QTemporaryDir a;
    QTemporaryDir b;
    const QString inA = a.filePath(QStringLiteral("orvendo"));
    QCOMPARE(CheckPrevious::keyFor(inA), CheckPrevious::keyFor(inA));
    const QString inB = b.filePath(QStringLiteral("orvendo"));
    QVERIFY(CheckPrevious::keyFor(inA) != CheckPrevious::keyFor(inB));
    // Backslashes play no part in the name.
    QCOMPARE(CheckPrevious::keyFor(a.path() + QStringLiteral("/or\\vendo")),
             CheckPrevious::keyFor(a.path() + QStringLiteral("/orvendo")));
}

void TestInstance::guardRefusesSecondAndWakesFirst()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvendo"));
    CheckPrevious first(path);
    QSignalSpy woken(&first, &CheckPrevious::activationRequested);
    QVERIFY(!first.anotherInstanceRuns(1));
    QCoreApplication::processEvents(); // the first instance is up: it listens

    CheckPrevious second(path);
    QVERIFY(second.anotherInstanceRuns(1));
    QTRY_COMPARE(woken.size(), 1);

    // Another folder, another program.
    CheckPrevious elsewhere(dir.filePath(QStringLiteral("kopya/orvendo")));
    QVERIFY(!elsewhere.anotherInstanceRuns(1));

    // Two allowed: the second start is let in, a third is not.
    QTemporaryDir dir2;
    const QString path2 = dir2.filePath(QStringLiteral("orvendo"));
    CheckPrevious one(path2);
    CheckPrevious two(path2);
    CheckPrevious three(path2);
    QVERIFY(!one.anotherInstanceRuns(2));
    QVERIFY(!two.anotherInstanceRuns(2));
    QVERIFY(three.anotherInstanceRuns(2));
}

void TestInstance::secondProgramFromSameFolderExits()
{
    QVERIFY2(QFile::exists(programBinary()), qPrintable(programBinary()));
    QTemporaryDir folderA;
    QTemporaryDir folderB;
    const ProgramCopy inA(folderA.path());
    const ProgramCopy inB(folderB.path());
    QVERIFY(inA.exists() && inB.exists());

    std::unique_ptr<QProcess> first = inA.start();
    QVERIFY(first->waitForStarted(10000));
    QByteArray firstOut;
    auto readFirst = [&] {
        firstOut += first->readAllStandardOutput();
        return firstOut;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readFirst().contains("orvendo: shown"), 60000);

    // Same folder: the message, the exit, and the first instance comes forward.
    std::unique_ptr<QProcess> second = inA.start();
    QVERIFY(second->waitForFinished(60000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    const QString secondErr = QString::fromUtf8(second->readAllStandardError());
    QVERIFY2(secondErr.contains(QStringLiteral("ShowUyari(1): Program zaten çalışıyor")),
             qPrintable(secondErr));
    QVERIFY(!second->readAllStandardOutput().contains("shown"));
    QTRY_VERIFY_WITH_TIMEOUT(readFirst().contains("orvendo: activated"), 30000);

    // A copy in another folder runs beside it.
    std::unique_ptr<QProcess> third = inB.start();
    QByteArray thirdOut;
    QTRY_VERIFY_WITH_TIMEOUT(
        (thirdOut += third->readAllStandardOutput()).contains("orvendo: shown"), 60000);
    QCOMPARE(first->state(), QProcess::Running);

    stop(first.get());
    stop(third.get());

    // After the first instance is gone (even killed), the folder starts again.
    std::unique_ptr<QProcess> again = inA.start();
    QByteArray againOut;
    QTRY_VERIFY_WITH_TIMEOUT(
        (againOut += again->readAllStandardOutput()).contains("orvendo: shown"), 60000);
    stop(again.get());
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
