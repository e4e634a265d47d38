#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Values on the embedded engine (see README.md): dates and times are text "yyyy-MM-dd HH:mm:ss"
// in local time; a date alone is midnight.

// The stored text of a date and time (converted to local time, milliseconds dropped); empty for
// an invalid value.
QString toEmbeddedDateText(const QDateTime &value);
QString toEmbeddedDateText(const QDate &value);

// Reads date text as stored ("yyyy-MM-dd HH:mm:ss") and the forms SQL texts and older rows may
// carry: a 'T' instead of the blank, fractions of a second, no seconds, no time, "yyyyMMdd".
// Returns an invalid QDateTime for anything else.
QDateTime fromEmbeddedDateText(QStringView text);

// True when text has exactly the stored form "yyyy-MM-dd HH:mm:ss".
bool isEmbeddedDateText(QStringView text);

// A parameter value as the embedded engine stores it: QDate, QDateTime and QTime become date
// text (a time alone on 1900-01-01, as SQL Server does), bool becomes 0/1; a null value of any
// type stays null; everything else is unchanged.
QVariant toEmbeddedValue(const QVariant &value);

// A procedure argument as the host receives it: QDate becomes a local QDateTime at midnight,
// QDateTime is converted to local time; everything else is unchanged.
QVariant toHostArgument(const QVariant &value);

} // namespace db
