#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// How the grids read the values of a result set.

// A value as the program shows it without a format: numbers with a decimal comma, a date and
// time without the time when that is midnight, no text for picture bytes.
QString gridPlainText(const QVariant &value);

// A date and time from a value: QDateTime, QDate, or date text as the embedded database keeps
// it. Invalid for anything else.
QDateTime gridDateTime(const QVariant &value);

// True for values held as numbers (integers, reals, booleans).
bool isGridNumber(const QVariant &value);
