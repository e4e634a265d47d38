/*
 * Picks the folder the program writes into and records it with setDataDirectory. The program
 * folder is used, and recorded as an empty text, when it is a writable folder not managed by the
 * package system; otherwise the user's data folder is used and created when missing.
 */
#include "datafolder.h"

#include "core/common/inifiles.h"
#include "platform/update/webupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString userDataDirectory()
{
    const QString own = QCoreApplication::applicationName();
    const QString program = QStringLiteral("Orvendo");
    if (own == program)
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // AppDataLocation is derived from the application name, so it is switched for a moment and put
    // back right away; a tool with another name thus gets the program's folder.
    QCoreApplication::setApplicationName(program);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(own);
    return folder;
}

QString chooseDataDirectory(const QString &programDir)
{
    const QFileInfo folder(programDir);
    if (folder.isDir() && folder.isWritable() && !update::WebUpdate::packageManaged(programDir)) {
        setDataDirectory(QString());
        return QDir::cleanPath(folder.absoluteFilePath());
    }
    const QString user = userDataDirectory();
    // When the user folder cannot be made, the empty text is recorded and returned.
    if (user.isEmpty() || !QDir().mkpath(user)) {
        setDataDirectory(QString());
        return QString();
    }
    setDataDirectory(user);
    return user;
}
