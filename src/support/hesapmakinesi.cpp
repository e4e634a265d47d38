/*
 * Runs a calculator one key at a time. press sorts each key, edits the display text while a number
 * is typed, and on an operator or '=' applies the pending operation to the accumulator. The
 * display keeps the entry with a Turkish decimal comma, and entry() turns it back into a double.
 * m_newEntry marks that the next digit starts a fresh number; m_error freezes the machine until a
 * digit, a comma or C.
 */
#include "hesapmakinesi.h"

#include <QLocale>

#include <cmath>

namespace {
// Shared by typing, which stops at 15 digits, and by showNumber's 'g' precision.
const int maxDigits = 15;
}

QString HesapMakinesi::bolmeHatasi()
{
    return QStringLiteral("Sıfıra bölünemez");
}

HesapMakinesi::Op HesapMakinesi::opOf(QChar key)
{
    switch (key.unicode()) {
    case '+':
        return Op::Add;
    case '-':
    case 0x2212: // −
        return Op::Subtract;
    case '*':
    case 0x00D7: // ×
        return Op::Multiply;
    case '/':
    case 0x00F7: // ÷
        return Op::Divide;
    default:
        return Op::None;
    }
}

void HesapMakinesi::clear()
{
    m_display = QStringLiteral("0");
    m_accumulator = 0;
    m_pending = Op::None;
    m_newEntry = true;
    m_error = false;
}

double HesapMakinesi::entry() const
{
    QString text = m_display;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

void HesapMakinesi::showNumber(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    QLocale locale(QLocale::Turkish);
    // Without group separators, 1234 shows as "1234"; as "1.234" it would be read back by entry()
    // as 1.234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    m_display = locale.toString(value, 'g', maxDigits);
}

bool HesapMakinesi::apply(double right)
{
    // With no pending operation the entry itself becomes the accumulator.
    double result = right;
    switch (m_pending) {
    case Op::None:
        break;
    case Op::Add:
        result = m_accumulator + right;
        break;
    case Op::Subtract:
        result = m_accumulator - right;
        break;
    case Op::Multiply:
        result = m_accumulator * right;
        break;
    case Op::Divide:
        // Checked before dividing, so the accumulator keeps its value and the error text replaces
        // the display.
        if (right == 0) {
            m_display = bolmeHatasi();
            m_error = true;
            return false;
        }
        result = m_accumulator / right;
        break;
    }
    // Overflow, such as 1e308 * 10 giving infinity, becomes an error instead of showing "inf".
    if (!std::isfinite(result)) {
        m_display = QStringLiteral("Sonuç çok büyük");
        m_error = true;
        return false;
    }
    m_accumulator = result;
    showNumber(result);
    return true;
}

bool HesapMakinesi::press(QChar key)
{
    if (key == QLatin1Char('C') || key == QLatin1Char('c')) {
        clear();
        return true;
    }
    const Op op = opOf(key);
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    const bool comma = key == QLatin1Char(',') || key == QLatin1Char('.');
    const bool equals = key == QLatin1Char('=');
    const bool erase = key == QLatin1Char('\b');
    if (!digit && !comma && !equals && !erase && op == Op::None)
        return false;
    // After an error only a new number or C goes on.
    if (m_error) {
        // Operators, '=' and erase are swallowed but still reported as known keys.
        if (!digit && !comma)
            return true;
        clear();
    }
    if (digit || comma) {
        if (m_newEntry) {
            m_display = QStringLiteral("0");
            m_newEntry = false;
        }
        if (comma) {
            if (!m_display.contains(QLatin1Char(',')))
                m_display += QLatin1Char(',');
        } else {
            // Only digits count, so the comma and a minus sign do not use up the 15-digit limit.
            int digits = 0;
            for (QChar c : m_display)
                digits += c.isDigit() ? 1 : 0;
            // A lone "0" is replaced, so typing 5 gives "5", not "05"; "0," keeps its zero.
            if (m_display == QLatin1String("0"))
                m_display = key;
            else if (digits < maxDigits)
                m_display += key;
        }
        return true;
    }
    if (erase) {
        // Erasing does nothing to a shown result, only to a number being typed.
        if (m_newEntry)
            return true;
        m_display.chop(1);
        if (m_display.isEmpty() || m_display == QLatin1String("-"))
            m_display = QStringLiteral("0");
        return true;
    }
    if (equals) {
        // When apply fails the error stays on display and nothing else changes.
        if (m_pending != Op::None && !apply(entry()))
            return true;
        m_pending = Op::None;
    } else if (m_newEntry && m_pending != Op::None) {
        m_pending = op; // a second operator in a row replaces the first
    } else {
        // Left to right: for "2+3*", '+' stores 2, then '*' applies 2+3 and shows 5 before storing
        // the multiplication.
        if (!apply(entry()))
            return true;
        m_pending = op;
    }
    m_newEntry = true;
    return true;
}

void HesapMakinesi::pressAll(const QString &keys)
{
    // The answer of each press is dropped, so unknown keys in the text are simply skipped.
    for (QChar key : keys)
        press(key);
}
