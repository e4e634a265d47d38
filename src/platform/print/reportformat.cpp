/*
 * Turns a report value into text by one format string: a printf-like "%..." format, a number
 * pattern handed to DisplayFormat, or a date and time pattern read with the Turkish locale.
 * formatValue picks the form; printfFormat parses each conversion and passes it with the value to
 * convert, which reads numbers through numberOf and builds fixed-point text through fixed. A value
 * that does not suit the chosen form is printed as plain grid text.
 */
#include "reportformat.h"

#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridvalues.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <optional>

namespace print {

namespace {

// The number a value holds: numbers as they are, text only when all of it is a number.
std::optional<double> numberOf(const QVariant &value)
{
    // Number types pass straight through; other non-string types, such as dates, give no number.
    if (isGridNumber(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // One decimal comma and no point is the Turkish way of writing the same number.
    if (text.count(u',') == 1 && !text.contains(u'.'))
        text.replace(u',', u'.');
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    // Texts such as "inf" or "nan" are refused by the finiteness test.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Fixed-point text of |number| with Turkish separators.
QString fixed(double number, int decimals, bool grouping)
{
    // DisplayFormat rounds half away from zero on 15 significant digits, as people reckon.
    QString pattern = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    // e.g. 2 decimals with grouping gives the pattern "#,##0.00".
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'0');
    return DisplayFormat(pattern).format(number);
}

struct Conversion
{
    int width = -1;
    int precision = -1;
    bool leftAlign = false;
    QChar type;
};

QString convert(const Conversion &c, const QVariant &value)
{
    QString text;
    const QChar type = c.type.toLower();
    if (type == u's') {
        text = gridPlainText(value);
        // Precision cuts a string to that many characters, as in printf.
        if (c.precision >= 0)
            text.truncate(c.precision);
    } else {
        const std::optional<double> number = numberOf(value);
        // Returned before the width step, so such text is not padded.
        if (!number)
            return gridPlainText(value); // not a number: printed as stored
        const double v = *number;
        if (type == u'n' || type == u'f' || type == u'm') {
            // n and m group thousands, f does not; all three default to two decimals, and m
            // appends the currency text.
            text = fixed(v, c.precision >= 0 ? c.precision : 2, type != u'f');
            if (type == u'm')
                text += QStringLiteral(" TL");
        } else if (type == u'd' || type == u'u') {
            text = fixed(std::round(v), 0, false);
            // Precision pads the digits with zeros after the sign: -7 with "%.3d" gives "-007".
            if (c.precision > 0) {
                const bool negative = text.startsWith(u'-');
                QString digits = negative ? text.mid(1) : text;
                if (digits.size() < c.precision)
                    digits.prepend(QString(c.precision - digits.size(), u'0'));
                text = negative ? u'-' + digits : digits;
            }
        } else if (type == u'e') {
            // Precision defaults to 14 digits after the point; the point is then swapped for the
            // display decimal separator.
            text = QString::number(v, 'E', c.precision >= 0 ? c.precision : 14);
            text.replace(u'.', DisplayFormat::decimalSeparator);
        } else { // g
            text =
                c.precision > 0 ? QString::number(v, 'g', c.precision) : DisplayFormat::general(v);
            text.replace(u'.', DisplayFormat::decimalSeparator);
        }
    }
    // Width counts characters and only adds spaces, never cuts: a five-character text with width 8
    // gets three spaces before it, or after it with '-'.
    if (c.width > text.size()) {
        const QString pad(c.width - text.size(), u' ');
        text = c.leftAlign ? text + pad : pad + text;
    }
    return text;
}

// "%[-][width][.precision]type" with the value for every conversion.
QString printfFormat(const QString &format, const QVariant &value)
{
    static const QString types = QStringLiteral("dunfmgesDUNFMGES");
    QString out;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        // "%%" prints one percent sign.
        if (i + 1 < format.size() && format.at(i + 1) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Conversion conversion;
        int j = i + 1;
        if (j < format.size() && format.at(j) == u'-') {
            conversion.leftAlign = true;
            ++j;
        }
        auto readNumber = [&](int &target) {
            const int start = j;
            while (j < format.size() && format.at(j).isDigit())
                ++j;
            if (j > start)
                target = format.mid(start, j - start).toInt();
        };
        readNumber(conversion.width);
        if (j < format.size() && format.at(j) == u'.') {
            ++j;
            // A '.' with no digits after it means precision 0.
            conversion.precision = 0;
            readNumber(conversion.precision);
        }
        // Upper-case types are accepted and folded in convert; every conversion in the format
        // prints the same value.
        if (j < format.size() && types.contains(format.at(j))) {
            conversion.type = format.at(j);
            out += convert(conversion, value);
            i = j;
        } else {
            // e.g. "%5x" copies "%5" and resumes at 'x', which is then copied as ordinary text.
            out += format.mid(i, j - i); // not a conversion: kept as written
            i = j - 1;
        }
    }
    return out;
}

bool isNumberPattern(const QString &format)
{
    // Decided by these two characters alone, so any format holding a '0' or '#' is read as a
    // number pattern.
    return format.contains(u'0') || format.contains(u'#');
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    // Null and invalid values print as nothing in every format.
    if (!value.isValid() || value.isNull())
        return QString();
    if (format.isEmpty())
        return gridPlainText(value);
    if (format.startsWith(u'%'))
        return printfFormat(format, value);
    if (isNumberPattern(format)) {
        const std::optional<double> number = numberOf(value);
        return number ? DisplayFormat(format).format(*number) : gridPlainText(value);
    }
    const QDateTime dateTime = gridDateTime(value);
    // A value that is no date or time prints as stored.
    if (!dateTime.isValid())
        return gridPlainText(value);
    // Month and day names in the pattern come out in Turkish.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(dateTime, format);
}

} // namespace print
