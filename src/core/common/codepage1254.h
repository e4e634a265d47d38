#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1254 (Turkish), the byte form that passwords, coded texts and ERP
// comparisons use. Written out here so that it does not depend on the platform's converters.

// Characters outside the code page become '?'; ok (when given) tells whether all of them fit.
QByteArray toCp1254(const QString &text, bool *ok = nullptr);
// Every byte has a character: the five bytes the code page leaves free come back as the
// control characters of the same number, as Windows does.
QString fromCp1254(const QByteArray &bytes);
