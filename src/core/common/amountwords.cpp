#include "globalnew.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

const char16_t *const ones[] = {u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ",
                                u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t *const tens[] = {u"", u"ON", u"YİRMİ", u"OTUZ", u"KIRK", u"ELLİ",
                                u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
// Words of the six three-digit groups, highest first; the last group has none.
const char16_t *const groupWords[] = {u"KATRİLYON", u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};

constexpr int integerDigits = 18;
constexpr int significantDigits = 15; // what a double holds reliably

QString word(const char16_t *const table[], QChar digit)
{
    return QString::fromUtf16(table[digit.digitValue()]);
}

// The amount as "integer.fraction" rounded to 15 significant digits, then cut (not rounded)
// to two decimals: 0.07 and 1234.5 read as meant although a double cannot hold them exactly.
bool splitAmount(double amount, QString *integerPart, QString *fraction)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount,
                                      std::chars_format::scientific, significantDigits - 1);
    if (result.ec != std::errc())
        return false;
    const QString text = QString::fromLatin1(buffer, result.ptr - buffer); // d.ddde±xx
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = text.mid(e + 1).toInt();

    const int pointAt = exponent + 1; // digits before the decimal point
    if (pointAt <= 0) {
        *integerPart = QStringLiteral("0");
        *fraction = QString(-pointAt, QLatin1Char('0')) + digits;
    } else if (pointAt >= digits.size()) {
        *integerPart = digits + QString(pointAt - digits.size(), QLatin1Char('0'));
        fraction->clear();
    } else {
        *integerPart = digits.left(pointAt);
        *fraction = digits.mid(pointAt);
    }
    return true;
}

QString groupText(const QString &group, int index)
{
    QString text;
    const QChar h = group.at(0), t = group.at(1), u = group.at(2);
    if (h == QLatin1Char('1'))
        text += QStringLiteral("YÜZ");
    else if (h != QLatin1Char('0'))
        text += word(ones, h) + QStringLiteral("YÜZ");
    if (t != QLatin1Char('0'))
        text += word(tens, t);
    if (u != QLatin1Char('0'))
        text += word(ones, u);
    if (!text.isEmpty())
        text += QString::fromUtf16(groupWords[index]);
    return text;
}

} // namespace

// Amounts below zero, from 10^15 on, or not numbers at all have no words: the result is empty.
QString TutarYaziyla(double amount, int mode)
{
    if (!std::isfinite(amount) || amount < 0 || amount >= 1e15)
        return QString();
    amount = std::fabs(amount); // -0 reads as 0
    QString integerPart;
    QString fraction;
    if (!splitAmount(amount, &integerPart, &fraction))
        return QString();
    integerPart = integerPart.rightJustified(integerDigits, QLatin1Char('0'));
    fraction = fraction.left(2).leftJustified(2, QLatin1Char('0'));

    QString lira;
    for (int i = 0; i < 6; ++i) {
        QString group = groupText(integerPart.mid(i * 3, 3), i);
        if (i == 4 && group == QStringLiteral("BİRBİN"))
            group = QStringLiteral("BİN");
        lira += group;
    }

    QString kurus;
    if (fraction.at(0) != QLatin1Char('0'))
        kurus += word(tens, fraction.at(0));
    if (fraction.at(1) != QLatin1Char('0'))
        kurus += word(ones, fraction.at(1));

    switch (mode) {
    case 0:
        return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".KR ");
    case 1:
        return lira + QStringLiteral(".TL ");
    case 2:
        return kurus + QStringLiteral(".KR ");
    default:
        return QString();
    }
}
