#include "uzaktanyardim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString uzaktanYardimProgrami()
{
    return QStringLiteral("ZelkorCMXD.exe");
}

void uzaktanYardimBaslat()
{
    // Looked up like any program started by name: the program's folder first, then the path.
    const QString name = uzaktanYardimProgrami();
    QString program = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!QFileInfo(program).isExecutable())
        program = QStandardPaths::findExecutable(name);
    if (!program.isEmpty())
        QProcess::startDetached(program, {});
}
