#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An ini file read and written the way Windows does it, so that files written by the installer
// or by hand keep their meaning: section and key names match without regard to case, the
// first of two equal keys counts, spaces around names and values do not count, one pair of
// quotes around a value is removed, backslashes and ';' inside a value are plain characters,
// lines that are neither a section nor a key are skipped. Writing changes only the one line;
// comments, order and the other values stay as they were.
class IniDocument
{
public:
    // Text in UTF-8 (with or without a byte-order mark); other bytes are read as code page 1254.
    static IniDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const; // UTF-8, the line ends the file had

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    // False for what an ini line cannot hold: line breaks anywhere, ']' in a section name, '='
    // in a key, a key that is empty or starts with ';' or '['.
    bool setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Located
    {
        int sectionLine = -1; // the section's header line, -1 when there is none
        int sectionEnd = 0;   // the line after the section's last key line
        int keyLine = -1;
    };
    Located locate(const QString &section, const QString &key) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
};
