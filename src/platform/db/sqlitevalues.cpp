/*
 * Converts Qt date, time and bool values to the text and integer forms stored on the embedded
 * engine, and parses stored date text back into QDateTime. toEmbeddedValue maps parameter variants
 * and toHostArgument maps procedure arguments, both building date text through toEmbeddedDateText.
 * fromEmbeddedDateText and isEmbeddedDateText read that text with the digits helper, which rejects
 * any non-digit or any field that runs past the end.
 */
#include "sqlitevalues.h"

namespace db {

namespace {

// The stored layout; the fixed positions checked in isEmbeddedDateText (dashes at 4 and 7, blank
// at 10, colons at 13 and 16) follow from it.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The value of count decimal digits at text[from], or -1.
int digits(QStringView text, int from, int count)
{
    // Checking the length first lets a short text give -1 instead of reading past its end, e.g.
    // digits("12:3", 3, 2) is -1.
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        // Accumulates left to right, so "07" gives 0 and then 7.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString toEmbeddedDateText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    // Converting first makes the text follow the local-time rule of stored dates; the format has
    // no fraction, so milliseconds are dropped.
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    return local.toString(dateTimeFormat);
}

QString toEmbeddedDateText(const QDate &value)
{
    if (!value.isValid())
        return QString();
    // A date alone is stored as midnight of that day.
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

bool isEmbeddedDateText(QStringView text)
{
    return text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' ' &&
           text.at(13) == u':' && text.at(16) == u':' && digits(text, 0, 4) >= 0 &&
           digits(text, 5, 2) >= 0 && digits(text, 8, 2) >= 0 && digits(text, 11, 2) >= 0 &&
           digits(text, 14, 2) >= 0 && digits(text, 17, 2) >= 0;
}

QDateTime fromEmbeddedDateText(QStringView text)
{
    // Surrounding blanks are tolerated.
    text = text.trimmed();
    int year = -1;
    int month = -1;
    int day = -1;
    int next = 0;
    // The dashed form needs at least 10 characters; the compact "yyyyMMdd" form must be exactly 8,
    // so it can never carry a time.
    if (text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        year = digits(text, 0, 4);
        month = digits(text, 5, 2);
        day = digits(text, 8, 2);
        next = 10;
    } else if (text.size() == 8) {
        year = digits(text, 0, 4);
        month = digits(text, 4, 2);
        day = digits(text, 6, 2);
        next = 8;
    }
    const QDate date(year, month, day);
    // A negative field means digits() found a non-digit; QDate::isValid rejects month 13 or day 31
    // of a 30-day month.
    if (year < 0 || month < 0 || day < 0 || !date.isValid())
        return QDateTime();
    if (next == text.size())
        return QDateTime(date, QTime(0, 0));

    // [ T]HH:mm[:ss[.fff]]
    if (text.at(next) != u' ' && text.at(next) != u'T')
        return QDateTime();
    // Hour starts one past the separator and minute needs a ':' two characters later, e.g. with
    // next 10 the hour is at 11-12, ':' at 13 and the minute at 14-15.
    const int hour = digits(text, next + 1, 2);
    const int minute =
        text.size() > next + 3 && text.at(next + 3) == u':' ? digits(text, next + 4, 2) : -1;
    if (hour < 0 || minute < 0)
        return QDateTime();
    int second = 0;
    int millisecond = 0;
    // Index just past the minutes; anything beyond must start ":ss".
    int end = next + 6;
    if (end < text.size()) {
        if (text.at(end) != u':')
            return QDateTime();
        second = digits(text, end + 1, 2);
        if (second < 0)
            return QDateTime();
        end += 3;
        if (end < text.size()) {
            // A '.' with no digits after it is rejected.
            if (text.at(end) != u'.' || end + 1 == text.size())
                return QDateTime();
            // Scale runs 100, 10, 1 and then 0, so digits past the third add nothing: ".5" gives
            // 500 ms and ".1239" gives 123.
            int scale = 100;
            for (int i = end + 1; i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (c < u'0' || c > u'9')
                    return QDateTime();
                millisecond += (c.unicode() - u'0') * scale;
                scale /= 10;
            }
        }
    }
    // QTime rejects out-of-range fields such as hour 24 or minute 60.
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

QVariant toEmbeddedValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // A null stays null but is typed QString, the type a stored date has.
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(toEmbeddedDateText(value.toDateTime()));
    case QMetaType::QDate:
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(toEmbeddedDateText(value.toDate()));
    case QMetaType::QTime:
        return value.isNull()
                   ? QVariant(QMetaType::fromType<QString>())
                   : QVariant(toEmbeddedDateText(QDateTime(QDate(1900, 1, 1), value.toTime())));
    case QMetaType::Bool:
        // A null bool stays null, typed int like the stored 0/1.
        return value.isNull() ? QVariant(QMetaType::fromType<int>())
                              : QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

QVariant toHostArgument(const QVariant &value)
{
    // Returning nulls before the switch keeps a null QDate from turning into a QDateTime.
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.timeSpec() == Qt::LocalTime ? dateTime : dateTime.toLocalTime();
    }
    default:
        return value;
    }
}

} // namespace db
