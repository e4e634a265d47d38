#pragma once

#include <QDateTime>
#include <QString>

// The error log next to the executable: one line per captured error,
//   date-time " : " active window " : " " : " class name " : " message
// appended in code page 1254. A file that grows past its size limit is moved to "<file>.1"
// (replacing the older one) and a new file begins.
class ErrorLog
{
public:
    static constexpr qint64 defaultSizeLimit = 1024 * 1024;

    // The executable's name with the extension ".log", in the data folder (dataDirectory():
    // beside the executable, or the user's data folder for a package).
    static QString defaultFile();
    // The short date and long time of the program's locale ("5.03.2024 14:03:01").
    static QString timeText(const QDateTime &time);
    // One line without its line break; line breaks inside the message become blanks.
    static QString line(const QDateTime &time, const QString &activeForm, const QString &className,
                        const QString &message);

    explicit ErrorLog(const QString &fileName = defaultFile(), qint64 sizeLimit = defaultSizeLimit);

    QString fileName() const { return m_fileName; }
    qint64 sizeLimit() const { return m_sizeLimit; }
    QString rotatedFileName() const { return m_fileName + QStringLiteral(".1"); }

    // Appends the line (creating the file when missing). False when it could not be written;
    // never throws.
    bool append(const QString &text);

private:
    void rotateFor(qint64 incomingBytes);

    QString m_fileName;
    qint64 m_sizeLimit;
};
