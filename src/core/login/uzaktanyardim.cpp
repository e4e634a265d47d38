#include "uzaktanyardim.h"

#include "core/common/inifiles.h"

#include <QFileInfo>
#include <QProcess>

QString uzaktanYardimProgrami()
{
    return QStringLiteral("ZelkorCMXD.exe");
}

bool uzaktanYardimBaslat()
{
    // Only the program's own copy: a program of that name elsewhere on the path is not started.
    const QString program = programFilePath(uzaktanYardimProgrami());
    if (!QFileInfo(program).isFile() || !QFileInfo(program).isExecutable())
        return false;
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
