/*
 * Appends timestamped lines to the update log after masking the configured secrets. A
 * default-constructed log has no file and writes nothing. Each write opens the file, appends one
 * line and closes it again, so no handle is kept between calls.
 */
#include "updatelog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace update {

UpdateLog::UpdateLog(const QString &file, const QStringList &secrets)
    : m_file(file)
{
    // Empty secrets are dropped, so masking only replaces real text.
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            m_secrets << secret;
    }
}

QString UpdateLog::defaultFile(const QString &programDir)
{
    const QFileInfo folder(programDir);
    // The program folder is used only when it exists as a folder and is writable.
    if (folder.isDir() && folder.isWritable())
        return QDir(programDir).filePath(QLatin1String(fileName));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The data folder is created so the first write can create the file; if this fails, later
    // writes simply fail to open.
    QDir().mkpath(data);
    return QDir(data).filePath(QLatin1String(fileName));
}

void UpdateLog::write(const QString &text) const
{
    // A log without a file makes every write a no-op.
    if (m_file.isEmpty())
        return;
    QString line = text;
    for (const QString &secret : m_secrets)
        line.replace(secret, QStringLiteral("****"));
    // Newlines inside the text become spaces, keeping one entry per line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    QFile file(m_file);
    // A file that cannot be opened drops the line without any error, so logging never stops a
    // check or an update.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // Local time, then two spaces, then the text, encoded as UTF-8.
    file.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                + QStringLiteral("  ") + line + QLatin1Char('\n'))
                   .toUtf8());
}

} // namespace update
