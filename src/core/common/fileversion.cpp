#include "globalnew.h"

#include "orvendo_version.h"

#include <QCoreApplication>
#include <QFileInfo>

// Only the program itself has a version here: it is compiled in from the project version.
// Linux executables carry no version resource, so any other file answers empty, as a file
// without version information does on Windows.
QString DosyaVersiyonu(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo file(fileName);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString filePath = file.canonicalFilePath();
    if (filePath.isEmpty() || filePath != program.canonicalFilePath())
        return QString();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ORVENDO_VERSION_MAJOR)
        .arg(ORVENDO_VERSION_MINOR)
        .arg(ORVENDO_VERSION_PATCH)
        .arg(ORVENDO_VERSION_TWEAK);
}
