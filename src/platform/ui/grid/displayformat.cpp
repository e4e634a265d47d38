/*
 * Turns numbers into display text by the section patterns of the grids and footers, and turns the
 * same pattern into spreadsheet notation. The constructor splits the pattern into at most three
 * Sections through parseSection; format picks a section by the value's sign, rounds the value to
 * that section's decimals with roundedDigits and lays out the digits with formatWith.
 * spreadsheetFormat rebuilds each section through spreadsheetSection and spreadsheetLiteral. An
 * empty pattern keeps no sections, and format then falls back to general.
 */
#include "displayformat.h"

#include <QByteArray>

#include <cmath>

namespace {

// The digits of |value| rounded half away from zero to `decimals` places, read from its 15
// significant digits: the integer part without leading zeros ("" for zero) and exactly
// `decimals` fraction digits. Returns false when the rounded value is zero.
bool roundedDigits(double value, int decimals, QString &integer, QString &fraction)
{
    // Fourteen digits after the point in exponent form give exactly 15 significant digits, so
    // rounding works on decimal digits rather than on the binary value: 1.005 becomes
    // "1.00500000000000e+00", digits "100500000000000", point 1.
    const QByteArray text = QByteArray::number(std::fabs(value), 'e', 14); // d.dddde±x
    const int ePos = int(text.indexOf('e'));
    QByteArray digits = text.left(1) + text.mid(2, ePos - 2);
    int point = text.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    // keep counts the digits that survive: for 1.005 with two decimals it is 1 + 2 = 3, and digit
    // 3 ('5') rounds "100" up to "101".
    const int keep = point + decimals;

    // The value lies more than one place below the last kept decimal (0.0006 with two decimals
    // gives keep -1), so it rounds to zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep >= digits.size()) {
        digits.append(QByteArray(keep - digits.size(), '0'));
    } else {
        const bool up = digits.at(keep) >= '5';
        digits.truncate(keep);
        if (up) {
            int i = int(digits.size()) - 1;
            // A carry turns trailing nines into zeros; when every digit was a nine a '1' is
            // prepended and the point moves right, so 9.996 becomes "1000" with point 2, that is
            // 10,00. With keep 0 (0.005, two decimals) no digits remain and the '1' alone is left,
            // with point -1.
            while (i >= 0 && digits.at(i) == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.prepend('1');
                ++point;
            }
        }
    }

    integer.clear();
    fraction.clear();
    if (point > 0) {
        integer = QString::fromLatin1(digits.left(point));
        if (integer.size() < point)
            integer.append(QString(point - integer.size(), u'0'));
        fraction = QString::fromLatin1(digits.mid(point));
    } else {
        // Below one the fraction starts with -point zeros: 0.005 gives "0" + "1", that is 0,01.
        fraction = QString(-point, u'0') + QString::fromLatin1(digits);
    }
    fraction = fraction.left(decimals);
    if (fraction.size() < decimals)
        fraction.append(QString(decimals - fraction.size(), u'0'));

    int first = 0;
    while (first < integer.size() && integer.at(first) == u'0')
        ++first;
    integer = integer.mid(first);
    // Zero after rounding means an empty integer part and an all-zero fraction.
    return !integer.isEmpty() || fraction.count(u'0') != fraction.size();
}

bool isPlaceholder(QChar c)
{
    // '.' and ',' count as number characters so they can start or continue the number part.
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// Literal text in spreadsheet notation: signs, brackets and blanks as they are, anything else
// in quotes.
QString spreadsheetLiteral(const QString &text)
{
    static const QString plain = QStringLiteral(" -+()$");
    QString out;
    QString quoted;
    auto flush = [&] {
        if (!quoted.isEmpty())
            out += u'"' + quoted + u'"';
        quoted.clear();
    };
    for (QChar c : text) {
        if (plain.contains(c)) {
            flush();
            out += c;
        } else if (c == u'"') {
            flush();
            // A double quote in the text is written escaped instead of inside a quoted run.
            out += QStringLiteral("\\\"");
        } else {
            quoted += c;
        }
    }
    flush();
    return out;
}

} // namespace

DisplayFormat::DisplayFormat(const QString &pattern)
    : m_pattern(pattern)
{
    if (pattern.isEmpty())
        return;
    // Split on ';' outside quotes.
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        // A ';' inside quotes belongs to the literal text; the quotes themselves stay in the
        // section for parseSection to strip.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            m_sections.append(parseSection(current));
            current.clear();
            continue;
        }
        current += c;
    }
    m_sections.append(parseSection(current));
    // Sections past the third are dropped.
    if (m_sections.size() > 3)
        m_sections.resize(3);
}

DisplayFormat::Section DisplayFormat::parseSection(const QString &text)
{
    Section s;
    s.empty = text.isEmpty();
    // The number part starts at the first placeholder and ends at the first other character or
    // quote; from then on everything, placeholders included, goes to the suffix, so ",0.00 TL"
    // parses to grouping, one integer digit, two decimals and suffix " TL".
    enum { Prefix, Number, Suffix } state = Prefix;
    bool afterPoint = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString &literal = state == Prefix ? s.prefix : s.suffix;
        if (c == u'"' || c == u'\'') {
            // An unclosed quote runs to the end of the section.
            const int end = int(text.indexOf(c, i + 1));
            const int stop = end < 0 ? int(text.size()) : end;
            if (state == Number) {
                state = Suffix;
                s.suffix += text.mid(i + 1, stop - i - 1);
            } else {
                literal += text.mid(i + 1, stop - i - 1);
            }
            i = stop;
            continue;
        }
        if (!isPlaceholder(c) || state == Suffix) {
            if (state == Number) {
                state = Suffix;
                s.suffix += c;
            } else {
                literal += c;
            }
            continue;
        }
        state = Number;
        if (c == u'0' || c == u'#')
            s.digits = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint)
                s.grouping = true;
        } else if (afterPoint) {
            ++s.maxDecimals;
            if (c == u'0')
                ++s.minDecimals;
        } else if (c == u'0') {
            ++s.integerDigits;
        }
    }
    return s;
}

QString DisplayFormat::formatWith(const Section &section, const QString &integer,
                                  const QString &fraction)
{
    if (!section.digits)
        return section.prefix + section.suffix;
    QString whole = integer;
    if (whole.size() < section.integerDigits)
        whole.prepend(QString(section.integerDigits - whole.size(), u'0'));
    if (section.grouping) {
        // Separators are inserted from the right so the positions still to come stay valid:
        // "1234567" becomes "1.234.567".
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, thousandsSeparator);
    }
    QString decimals = fraction;
    // fraction holds maxDecimals digits; trailing zeros beyond minDecimals are dropped, and when
    // none remain the decimal separator is left out.
    while (decimals.size() > section.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);

    QString out = section.prefix;
    out += whole;
    if (!decimals.isEmpty()) {
        out += decimalSeparator;
        out += decimals;
    }
    out += section.suffix;
    return out;
}

QString DisplayFormat::format(double value) const
{
    if (!std::isfinite(value))
        return QString();
    if (m_sections.isEmpty())
        return general(value);

    bool negative = value < 0;
    // The negative section is used only when it exists and is not empty; the digits are rounded
    // with the chosen section's maxDecimals.
    int index = negative && m_sections.size() > 1 && !m_sections.at(1).empty ? 1 : 0;
    QString integer;
    QString fraction;
    bool nonZero = roundedDigits(value, m_sections.at(index).maxDecimals, integer, fraction);
    if (!nonZero) {
        // Zero after rounding: the zero section, else the positive one, never "-0".
        negative = false;
        // For example -0.001 with ",0.00;-,0.00" rounds to zero in section 1 and is redone with
        // section 0 as "0,00".
        const int zeroIndex = m_sections.size() > 2 && !m_sections.at(2).empty ? 2 : 0;
        if (zeroIndex != index) {
            index = zeroIndex;
            roundedDigits(0.0, m_sections.at(index).maxDecimals, integer, fraction);
        }
    }
    QString text = formatWith(m_sections.at(index), integer, fraction);
    // Only the positive section gets a '-' here; a negative section carries its own sign as
    // literal text.
    if (negative && index == 0)
        text.prepend(u'-');
    return text;
}

QString DisplayFormat::general(double value)
{
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', decimalSeparator);
    return text;
}

QString DisplayFormat::spreadsheetSection(const Section &section)
{
    if (!section.digits)
        return spreadsheetLiteral(section.prefix + section.suffix);
    QString number;
    if (section.grouping) {
        // At least four places so the ',' has digits on both sides: one integer digit gives
        // "###0", then "#,##0".
        const int places = qMax(4, section.integerDigits);
        number =
            QString(places - section.integerDigits, u'#') + QString(section.integerDigits, u'0');
        number.insert(number.size() - 3, u',');
    } else {
        number =
            section.integerDigits > 0 ? QString(section.integerDigits, u'0') : QStringLiteral("#");
    }
    if (section.maxDecimals > 0) {
        number += u'.' + QString(section.minDecimals, u'0') +
                  QString(section.maxDecimals - section.minDecimals, u'#');
    }
    return spreadsheetLiteral(section.prefix) + number + spreadsheetLiteral(section.suffix);
}

QString DisplayFormat::spreadsheetFormat() const
{
    if (m_sections.isEmpty())
        return QString();
    const QString positive = spreadsheetSection(m_sections.at(0));
    const bool hasNegative = m_sections.size() > 1 && !m_sections.at(1).empty;
    const bool hasZero = m_sections.size() > 2 && !m_sections.at(2).empty;
    // With a single section the spreadsheet adds the minus sign to negative values itself.
    if (!hasNegative && !hasZero)
        return positive;
    QString out = positive + u';';
    // A zero section without a negative one still needs a middle section, built from the positive
    // one with a leading '-'.
    out += hasNegative ? spreadsheetSection(m_sections.at(1)) : u'-' + positive;
    if (hasZero)
        out += u';' + spreadsheetSection(m_sections.at(2));
    return out;
}
