#pragma once

#include <QChar>
#include <QString>

// The arithmetic of the calculator window, one key at a time. Keys: the digits, ',' (decimal
// comma; '.' too), '+', '-' or '−', '*' or '×', '/' or '÷', '=', 'C' (clear) and '\b'
// (erase the last digit). Operations are applied left to right as they are entered.
class HesapMakinesi
{
public:
    static QString bolmeHatasi(); // the result text of a division by zero

    // False for a key the calculator does not know (nothing changes then).
    bool press(QChar key);
    void pressAll(const QString &keys);
    void clear();

    QString display() const { return m_display; }
    bool hasError() const { return m_error; }

private:
    enum class Op { None, Add, Subtract, Multiply, Divide };
    static Op opOf(QChar key);
    double entry() const;
    void showNumber(double value);
    bool apply(double right);

    QString m_display = QStringLiteral("0");
    double m_accumulator = 0;
    Op m_pending = Op::None;
    bool m_newEntry = true; // the next digit starts a new number
    bool m_error = false;
};
