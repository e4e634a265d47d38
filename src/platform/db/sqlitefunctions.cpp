/*
 * Adds T-SQL style scalar functions to a SQLite connection so statements written for the server
 * run on the embedded database: date arithmetic and parts, LEN, LEFT and RIGHT, conversion to bit
 * and to date, and LIKE pattern translation. Date arguments arrive as date text or as a number of
 * days from 1900-01-01 and are turned into a Moment, a millisecond count from that day, for the
 * arithmetic; results go back as text or integers. A NULL argument gives NULL, and bad input is
 * reported through sqlite3_result_error so the statement fails with that message.
 * registerTsqlFunctions installs all of them on one connection.
 */
#include "sqlitefunctions.h"

#include "dberror.h"
#include "likepattern.h"
#include "sqlitevalues.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

namespace db {

namespace {

constexpr qint64 msPerDay = 86400000;

// A date and time without a zone, as milliseconds from 1900-01-01 00:00 (day 0 of T-SQL).
struct Moment
{
    qint64 ms = 0;

    static QDate base() { return QDate(1900, 1, 1); }
    static Moment of(const QDate &date, const QTime &time)
    {
        return Moment{base().daysTo(date) * msPerDay + time.msecsSinceStartOfDay()};
    }
    qint64 dayNumber() const
    {
        // Rounds towards minus infinity so times before 1900 belong to the right day: ms -1 gives
        // -((1 + 86399999) / 86400000) = -1, day 1899-12-31.
        return ms >= 0 ? ms / msPerDay : -((-ms + msPerDay - 1) / msPerDay);
    }
    QDate date() const { return base().addDays(dayNumber()); }
    // The remainder is always 0 to msPerDay - 1 thanks to the floored day: ms -1 gives -1 +
    // 86400000 = 86399999 ms, 23:59:59.999.
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(int(ms - dayNumber() * msPerDay)); }
};

qint64 floorDiv(qint64 a, qint64 b)
{
    // Floored division for a positive b: floorDiv(-1, 7) is -((1 + 6) / 7) = -1, where plain
    // division would give 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

QString dateText(const Moment &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Milliseconds are dropped; the text holds whole seconds only.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second());
}

QString textOf(sqlite3_value *value)
{
    // sqlite3_value_text is called before sqlite3_value_bytes so the byte count is that of the
    // UTF-8 text and not of some earlier form of the value.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since utf8 is freed when this function returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_error(context, utf8.constData(), int(utf8.size()));
}

// Reads a date argument: date text, or a number of days from 1900-01-01 as T-SQL does.
// Returns false after setting the result (NULL or an error).
bool momentArgument(sqlite3_context *context, sqlite3_value *value, Moment &moment)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return false;
    case SQLITE_INTEGER:
        // Integer days as T-SQL counts them: 1 is 1900-01-02 00:00.
        moment.ms = sqlite3_value_int64(value) * msPerDay;
        return true;
    case SQLITE_FLOAT:
        // Fractions of a day become time of day: 1.5 gives 129600000 ms, 1900-01-02 12:00.
        moment.ms = qint64(std::llround(sqlite3_value_double(value) * double(msPerDay)));
        return true;
    // Text and blob values both land here and must parse as date text.
    default: {
        const QString text = textOf(value);
        const QDateTime dateTime = fromEmbeddedDateText(text);
        if (!dateTime.isValid()) {
            resultError(context, QStringLiteral("Metin tarihe çevrilemedi: '%1'").arg(text));
            return false;
        }
        moment = Moment::of(dateTime.date(), dateTime.time());
        return true;
    }
    }
}

enum class Part { Year, Month, Week, Day, Hour, Minute, Second, Unknown };

Part partOf(sqlite3_value *value)
{
    // Names are matched trimmed and in lower case, so ' MM ' and 'Month' both mean Month.
    const QString name = textOf(value).trimmed().toLower();
    if (name == u"yy" || name == u"yyyy" || name == u"year")
        return Part::Year;
    if (name == u"mm" || name == u"m" || name == u"month")
        return Part::Month;
    if (name == u"wk" || name == u"ww" || name == u"week")
        return Part::Week;
    if (name == u"dd" || name == u"d" || name == u"day")
        return Part::Day;
    if (name == u"hh" || name == u"hour")
        return Part::Hour;
    if (name == u"mi" || name == u"n" || name == u"minute")
        return Part::Minute;
    if (name == u"ss" || name == u"s" || name == u"second")
        return Part::Second;
    return Part::Unknown;
}

qint64 msPer(Part part)
{
    switch (part) {
    case Part::Week:
        return 7 * msPerDay;
    case Part::Day:
        return msPerDay;
    case Part::Hour:
        return 3600000;
    case Part::Minute:
        return 60000;
    // Second falls here; Year and Month have no fixed length and are handled by callers before
    // msPer is used.
    default:
        return 1000;
    }
}

void getDate(sqlite3_context *context, int, sqlite3_value **)
{
    // Non-deterministic, as it reads the clock on every call.
    resultText(context, toEmbeddedDateText(QDateTime::currentDateTime()));
}

void dateAdd(sqlite3_context *context, int, sqlite3_value **argv)
{
    const Part part = partOf(argv[0]);
    if (part == Part::Unknown) {
        resultError(context,
                    QStringLiteral("DATEADD: bilinmeyen tarih parçası '%1'").arg(textOf(argv[0])));
        return;
    }
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The count is read as an integer, so a real count loses its fraction.
    const qint64 count = sqlite3_value_int64(argv[1]);
    Moment moment;
    if (!momentArgument(context, argv[2], moment))
        return;
    switch (part) {
    case Part::Year:
        // Years and months go through QDate so month lengths are respected, with the day clamped
        // to the month's last one when needed: 2024-01-31 plus one month is 2024-02-29.
        moment = Moment::of(moment.date().addYears(int(count)), moment.time());
        break;
    case Part::Month:
        moment = Moment::of(moment.date().addMonths(int(count)), moment.time());
        break;
    default:
        // Weeks, days, hours, minutes and seconds are fixed lengths and are added to the
        // millisecond count directly.
        moment.ms += count * msPer(part);
        break;
    }
    // Dates outside years 1 to 9999 are refused, as the server's datetime range ends there.
    if (!moment.date().isValid() || moment.date().year() < 1 || moment.date().year() > 9999) {
        resultError(context, QStringLiteral("DATEADD: tarih aralık dışına çıktı"));
        return;
    }
    resultText(context, dateText(moment));
}

void dateDiff(sqlite3_context *context, int, sqlite3_value **argv)
{
    const Part part = partOf(argv[0]);
    if (part == Part::Unknown) {
        resultError(context,
                    QStringLiteral("DATEDIFF: bilinmeyen tarih parçası '%1'").arg(textOf(argv[0])));
        return;
    }
    Moment from;
    Moment to;
    if (!momentArgument(context, argv[1], from) || !momentArgument(context, argv[2], to))
        return;
    qint64 result = 0;
    switch (part) {
    case Part::Year:
        // DATEDIFF counts boundaries crossed rather than whole units elapsed: 2023-12-31 to
        // 2024-01-01 is 1 year.
        result = to.date().year() - from.date().year();
        break;
    case Part::Month:
        // Months are counted on year * 12 + month, so 2023-11-30 to 2024-01-01 gives (24289 -
        // 24287) = 2.
        result = (to.date().year() * 12 + to.date().month()) -
                 (from.date().year() * 12 + from.date().month());
        break;
    case Part::Week: {
        // Weeks start on Sunday, as with the server's default; 1899-12-31 was a Sunday.
        const qint64 sunday = -1;
        // Shifting by the Sunday day number makes every week begin on Sunday: Saturday 1900-01-06
        // is day 5, floorDiv(6, 7) = 0, and Sunday 1900-01-07 is day 6, floorDiv(7, 7) = 1, so
        // across that night the difference is 1.
        result = floorDiv(to.dayNumber() - sunday, 7) - floorDiv(from.dayNumber() - sunday, 7);
        break;
    }
    default:
        // Boundaries again: with Hour, 10:59 to 11:00 is 1, while 10:00 to 10:59 is 0.
        result = floorDiv(to.ms, msPer(part)) - floorDiv(from.ms, msPer(part));
        break;
    }
    sqlite3_result_int64(context, result);
}

template<int Which> void datePart(sqlite3_context *context, int, sqlite3_value **argv)
{
    Moment moment;
    if (!momentArgument(context, argv[0], moment))
        return;
    const QDate date = moment.date();
    // Which picks the part: 0 year, 1 month, 2 day, matching the YEAR, MONTH and DAY entries of
    // the registration table.
    sqlite3_result_int(context, Which == 0 ? date.year() : Which == 1 ? date.month() : date.day());
}

template<bool Left> void leftRight(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const qint64 count = sqlite3_value_int64(argv[1]);
    if (count < 0) {
        resultError(context, QStringLiteral("%1: uzunluk eksi olamaz")
                                 .arg(Left ? QStringLiteral("LEFT") : QStringLiteral("RIGHT")));
        return;
    }
    const QString text = textOf(argv[0]);
    // Counts are in UTF-16 units of the text; a count past its length returns the whole text.
    resultText(context, Left ? text.left(count) : text.right(count));
}

void length(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QString text = textOf(argv[0]);
    int size = int(text.size());
    // Trailing spaces are not counted, as in T-SQL LEN, while leading ones are: 'ab  ' gives 2.
    while (size > 0 && text.at(size - 1) == u' ')
        --size;
    sqlite3_result_int(context, size);
}

void toBit(sqlite3_context *context, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int(context, sqlite3_value_int64(argv[0]) != 0 ? 1 : 0);
        return;
    case SQLITE_FLOAT:
        sqlite3_result_int(context, sqlite3_value_double(argv[0]) != 0.0 ? 1 : 0);
        return;
    default: {
        const QString text = textOf(argv[0]).trimmed();
        // Text is accepted as true or false in any case, or as a number, where any nonzero value
        // gives 1: '0.0' gives 0 and ' 2 ' gives 1.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            sqlite3_result_int(context, 1);
            return;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            sqlite3_result_int(context, 0);
            return;
        }
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok) {
            resultError(context, QStringLiteral("'%1' metni bit türüne çevrilemedi").arg(text));
            return;
        }
        sqlite3_result_int(context, number != 0.0 ? 1 : 0);
    }
    }
}

template<bool DateOnly> void toDateTime(sqlite3_context *context, int, sqlite3_value **argv)
{
    Moment moment;
    if (!momentArgument(context, argv[0], moment))
        return;
    if (DateOnly)
        moment.ms = moment.dayNumber() * msPerDay;
    resultText(context, dateText(moment));
}

void likePattern(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The translation itself is tsqlLikeToSqlite's; this only exposes it to SQL.
    resultText(context, tsqlLikeToSqlite(textOf(argv[0])));
}

} // namespace

void registerTsqlFunctions(sqlite3 *handle)
{
    struct Function
    {
        const char *name;
        int arguments;
        void (*call)(sqlite3_context *, int, sqlite3_value **);
        bool deterministic;
    };
    // Each entry is installed with a fixed argument count, so a call with another count fails in
    // SQLite before reaching the function; all but GETDATE are marked deterministic, since their
    // result depends only on their arguments.
    static const Function functions[] = {
        {"GETDATE", 0, getDate, false},
        {"DATEADD", 3, dateAdd, true},
        {"DATEDIFF", 3, dateDiff, true},
        {"YEAR", 1, datePart<0>, true},
        {"MONTH", 1, datePart<1>, true},
        {"DAY", 1, datePart<2>, true},
        {"LEN", 1, length, true},
        {"tsql_left", 2, leftRight<true>, true},
        {"tsql_right", 2, leftRight<false>, true},
        {"tsql_bit", 1, toBit, true},
        {"tsql_datetime", 1, toDateTime<false>, true},
        {"tsql_date", 1, toDateTime<true>, true},
        {"tsql_like_pattern", 1, likePattern, true},
    };
    for (const Function &function : functions) {
        const int flags = SQLITE_UTF8 | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc =
            sqlite3_create_function_v2(handle, function.name, function.arguments, flags, nullptr,
                                       function.call, nullptr, nullptr, nullptr);
        // The first failure throws; functions installed before it stay on the connection.
        if (rc != SQLITE_OK) {
            throw DbError(
                QStringLiteral("%1 işlevi veritabanına tanıtılamadı: %2")
                    .arg(QLatin1String(function.name), QString::fromUtf8(sqlite3_errstr(rc))));
        }
    }
}

} // namespace db
