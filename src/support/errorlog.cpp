#include "errorlog.h"

#include "core/common/codepage1254.h"
#include "core/common/inifiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

QString ErrorLog::defaultFile()
{
    // Beside the program, or in the user's data folder when the program folder is not ours.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return dataFilePath(program.completeBaseName() + QStringLiteral(".log"));
}

QString ErrorLog::timeText(const QDateTime &time)
{
    // Windows' long time has no zone: hours, minutes and seconds.
    return QLocale().toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           time.time().toString(QStringLiteral("HH:mm:ss"));
}

QString ErrorLog::line(const QDateTime &time, const QString &activeForm, const QString &className,
                       const QString &message)
{
    QString flat = message;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString separator = QStringLiteral(" : ");
    return timeText(time) + separator + activeForm + separator + separator + className + separator +
           flat;
}

ErrorLog::ErrorLog(const QString &fileName, qint64 sizeLimit)
    : m_fileName(fileName)
    , m_sizeLimit(sizeLimit)
{
}

bool ErrorLog::append(const QString &text)
{
    try {
        const QByteArray bytes = toCp1254(text) + QByteArrayLiteral("\r\n");
        rotateFor(bytes.size());
        QFile file(m_fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const bool written = file.write(bytes) == bytes.size();
        return file.flush() && written;
    } catch (...) {
        return false;
    }
}

void ErrorLog::rotateFor(qint64 incomingBytes)
{
    const QFileInfo current(m_fileName);
    if (m_sizeLimit <= 0 || !current.isFile() || current.size() == 0 ||
        current.size() + incomingBytes <= m_sizeLimit)
        return;
    // When the move fails the line still goes into the current file: a long log is better
    // than a lost line.
    const QString older = rotatedFileName();
    if (QFileInfo::exists(older))
        QFile::remove(older);
    QFile::rename(m_fileName, older);
}
