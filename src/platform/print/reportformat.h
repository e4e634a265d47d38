#pragma once

#include <QString>
#include <QVariant>

namespace print {

// The text of one value on a printed page, with an optional display format. Turkish
// separators throughout: ',' for decimals and '.' for thousands.
//
// Formats, told apart by their first character and content:
//   "%..."        printf-like with the value as the argument: "%2.2n" (thousands grouping,
//                 two decimals: 1.234,56), "%2.2f" (no grouping: 1234,56), "%g" (general:
//                 up to 15 significant digits, 3 for 3.0), "%d" (whole number), "%s" (text).
//                 Text around the conversion is kept ("%2.2n TL"), "%%" is a percent sign.
//   with 0 or #   a number pattern of the grids: "#,##0.00", ",0.00;-,0.00", "0.00 TL".
//   otherwise     a date and time pattern with Qt's letters: "dd.MM.yyyy", "hh:mm:ss".
//
// Without a format: dates as "dd.MM.yyyy" (with " hh:mm:ss" when the time is not midnight),
// numbers in the general form, text as it is. A number format given a text value formats it
// when the whole text is a number ("1234.5" or "1234,5"), and prints it as stored otherwise;
// nothing is ever evaluated.
QString formatValue(const QVariant &value, const QString &format = QString());

} // namespace print
