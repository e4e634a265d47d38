/*
 * Keeps an ini file as its list of text lines and answers reads and writes by scanning those
 * lines. fromBytes decodes and splits the bytes. locate finds the first matching section header,
 * that section's end and the key's line; value and setValue both rely on it. setValue replaces,
 * inserts or appends a single line, and toBytes joins the lines again with the line end seen when
 * reading.
 */
#include "inidocument.h"

#include "codepage1254.h"

#include <QStringDecoder>

namespace {

bool isSectionLine(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

QString sectionName(const QString &trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Quotes are added where reading would otherwise change the value.
QString quotedIfNeeded(const QString &value)
{
    // A value is wrapped when reading would trim its edge spaces or strip one pair of its quotes.
    // For example, the value "x" (quotes included) is written as ""x"", which value reads back as
    // "x".
    const bool spaces = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (spaces || unquoted(value) != value)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The decoder is strict: if any sequence is not valid UTF-8, the whole file is read as code
    // page 1254 instead.
    if (utf8.hasError())
        text = fromCp1254(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    IniDocument document;
    // Lines end in LF only when the file has LF and no CRLF; mixed files and one-line files keep
    // the CRLF default.
    if (!text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n')))
        document.m_lineEnd = QStringLiteral("\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    document.m_lines = text.split(QLatin1Char('\n'));
    // toBytes puts a line end after every line, so a file without a final line end gains one when
    // written.
    if (!document.m_lines.isEmpty() && document.m_lines.last().isEmpty())
        document.m_lines.removeLast(); // the final line end
    return document;
}

QByteArray IniDocument::toBytes() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + m_lineEnd;
    return text.toUtf8();
}

IniDocument::Located IniDocument::locate(const QString &section, const QString &key) const
{
    Located found;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines.at(i).trimmed();
        if (isSectionLine(trimmed)) {
            if (inSection)
                return found; // the section ended without the key
            // The sectionLine check keeps a later header with the same name from being entered, so
            // only the first such section counts.
            inSection = found.sectionLine < 0 && sameName(sectionName(trimmed), section);
            if (inSection) {
                found.sectionLine = i;
                found.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection || trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // sectionEnd moves past key lines only, so a new key goes after the last key and ahead of
        // any trailing blank or comment lines.
        found.sectionEnd = i + 1;
        if (sameName(trimmed.left(equals).trimmed(), key)) {
            found.keyLine = i;
            return found;
        }
    }
    return found;
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    return locate(section, key).keyLine >= 0;
}

QString IniDocument::value(const QString &section, const QString &key,
                           const QString &defaultValue) const
{
    const Located found = locate(section, key);
    if (found.keyLine < 0)
        return defaultValue;
    const QString line = m_lines.at(found.keyLine);
    return unquoted(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
}

bool IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString name = key.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || name.startsWith(QLatin1Char(';'))
        || name.startsWith(QLatin1Char('[')) || section.contains(QLatin1Char(']'))
        || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
        return false;
    }
    const QString line = name + QLatin1Char('=') + quotedIfNeeded(value);
    const Located found = locate(section, key);
    if (found.keyLine >= 0) {
        m_lines[found.keyLine] = line;
    } else if (found.sectionLine >= 0) {
        m_lines.insert(found.sectionEnd, line);
    } else {
        // A blank line separates the new section from a last line that is not blank.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << line;
    }
    return true;
}
