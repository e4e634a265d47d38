#pragma once

// Reads PDF files with the poppler utilities (pdftotext, pdfinfo, pdffonts), as a person
// opening the file would see it.

#include <QMap>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pdfreader {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page (1-based) or, with page 0, of every page, in reading order.
inline QString text(const QString &file, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << file << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

// The same text with each run of blanks and line breaks made one blank.
inline QString flatText(const QString &file, int page = 0)
{
    return text(file, page).simplified();
}

// "Key: value" lines of pdfinfo.
inline QMap<QString, QString> info(const QString &file)
{
    QMap<QString, QString> result;
    const QStringList lines = run(QStringLiteral("pdfinfo"), {file}).split(u'\n');
    for (const QString &line : lines) {
        const int colon = int(line.indexOf(u':'));
        if (colon > 0)
            result.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return result;
}

// Width and height of the first page in millimetres, from pdfinfo's "Page size".
inline QSizeF pageSizeMm(const QString &file)
{
    const QStringList parts = info(file).value(QStringLiteral("Page size")).split(u' ');
    if (parts.size() < 3)
        return QSizeF();
    return QSizeF(parts.at(0).toDouble() * 25.4 / 72, parts.at(2).toDouble() * 25.4 / 72);
}

// pdffonts rows: font name and whether it is embedded.
inline QMap<QString, bool> fonts(const QString &file)
{
    QMap<QString, bool> result;
    const QStringList lines = run(QStringLiteral("pdffonts"), {file}).split(u'\n');
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines.at(i).split(u' ', Qt::SkipEmptyParts);
        if (columns.size() < 5)
            continue;
        // name type [type...] encoding emb sub uni object ID: emb is the 5th from the end.
        result.insert(columns.first(), columns.at(columns.size() - 5) == u"yes");
    }
    return result;
}

} // namespace pdfreader
