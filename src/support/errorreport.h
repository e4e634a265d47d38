#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Company and customer at the time of the error, for the report.
struct ErrorReportSource
{
    QString company;  // the setting Company (PRG_BASLIK)
    QString cariKodu; // account of the session; empty before a customer is loaded
    QString cariIsim;
};

// The values of one error report: the source and the fields of the error window.
struct ErrorReportValues
{
    ErrorReportSource source;
    QString version;
    QString time;
    QString caption;
    QString className;
    QString sender;
    QString text; // the error description (several lines)
};

// "Hata Bildirim Raporu": the HTML document as a list of lines. Every value is escaped; the
// charset named in the document is the one the bytes will be written in.
QStringList errorReportLines(const ErrorReportValues &values, const QString &charset);

// <, >, &, " and ' as character references.
QString htmlEscape(const QString &text);

// HTML text in code page 1254 that loses nothing: characters the code page lacks are written
// as numeric character references.
QByteArray htmlToCp1254(const QString &html);

// The report saved as a file: the lines, each ended by CR LF, in code page 1254. False with the
// reason in errorText when the file could not be written.
bool saveErrorReport(const QString &fileName, const QStringList &lines,
                     QString *errorText = nullptr);
