/*
 * Builds the "Hata Bildirim Raporu" HTML as a list of lines and writes it out. errorReportLines
 * escapes every value and emits a fixed header, then one two-cell row per field, then a footer.
 * htmlToCp1254 turns a line into code page 1254 bytes. saveErrorReport joins the converted lines
 * with CR LF and writes them through QSaveFile.
 */
#include "errorreport.h"

#include "core/common/codepage1254.h"

#include <QSaveFile>

namespace {

QString labelCell(const QString &label)
{
    // The label column takes a fixed 17% of the table width; the label is inserted without
    // escaping, and only fixed text is passed here.
    return QStringLiteral("<td width=\"17%\"><b>") + label + QStringLiteral("</b></td>");
}

// A row is opened by its own "<tr>" line; rows are not closed.
void addRow(QStringList &lines, const QString &label, const QString &value, bool emphasised)
{
    lines << QStringLiteral("<tr>");
    // Emphasised values (program type, customer, version, date) are shown bold in navy.
    const QString cell = emphasised
                             ? QStringLiteral("<td><font color=\"navy\"><b>%1</b></font></td>")
                             : QStringLiteral("<td>%1</td>");
    lines << labelCell(label) + cell.arg(value);
}

} // namespace

QString htmlEscape(const QString &text)
{
    QString escaped = text.toHtmlEscaped(); // <, >, &, "
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced here as well.
    escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escaped;
}

QStringList errorReportLines(const ErrorReportValues &values, const QString &charset)
{
    QString description = htmlEscape(values.text);
    // CR LF goes first, so "a\r\nb" becomes one "<br>", not two.
    description.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    description.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    description.replace(QLatin1Char('\r'), QLatin1String("<br>"));

    QStringList lines;
    // The charset is escaped as well, since it goes inside an attribute value.
    lines << QStringLiteral("<html>") << QStringLiteral("<head>")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">")
                 .arg(htmlEscape(charset))
          << QStringLiteral("<title>Hata Bildirim Raporu</title>") << QStringLiteral("</head>")
          << QStringLiteral("<body style=\"font-family: verdana\">") << QStringLiteral("<center>")
          << QStringLiteral("<h4>Zelkor Yazılım</h4><br>Hata Bildirim Raporu<br>")
          << QStringLiteral("<hr color=\"red\">") << QStringLiteral("<table width=\"100%\">");
    const ErrorReportSource &source = values.source;
    // A company "X" gives "X Orvendo"; before a customer is loaded the next row still shows " - "
    // with the name.
    addRow(lines, QStringLiteral("Program Türü"), htmlEscape(source.company + " Orvendo"), true);
    addRow(lines, QStringLiteral("Hata Alan Müşteri"),
           htmlEscape(source.cariKodu + QStringLiteral(" - ") + source.cariIsim), true);
    addRow(lines, QStringLiteral("Program Versiyonu"), htmlEscape(values.version), true);
    addRow(lines, QStringLiteral("Tarih"), htmlEscape(values.time), true);
    addRow(lines, QStringLiteral("Başlık"), htmlEscape(values.caption), false);
    addRow(lines, QStringLiteral("Sınf Adı"), htmlEscape(values.className), false);
    addRow(lines, QStringLiteral("Hatayı oluşturan"), htmlEscape(values.sender), false);
    addRow(lines, QStringLiteral("Hata açıklaması"), description, false);
    lines << QStringLiteral("</table>") << QStringLiteral("<br>")
          << QStringLiteral("<hr color=\"navy\">") << QStringLiteral("</center>")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QByteArray htmlToCp1254(const QString &html)
{
    QByteArray bytes;
    bytes.reserve(html.size());
    // Works per code point, not per UTF-16 unit, so a character outside the BMP such as U+1F600
    // becomes the single reference "&#128512;".
    for (const char32_t codePoint : html.toUcs4()) {
        const QString one = QString::fromUcs4(&codePoint, 1);
        bool fits = false;
        const QByteArray encoded = toCp1254(one, &fits);
        if (fits)
            bytes += encoded;
        else
            bytes += "&#" + QByteArray::number(uint(codePoint)) + ';';
    }
    return bytes;
}

bool saveErrorReport(const QString &fileName, const QStringList &lines, QString *errorText)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += htmlToCp1254(line) + QByteArrayLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // errorText may be null; the reason is then dropped.
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
}
