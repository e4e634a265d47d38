#pragma once

#include <QList>
#include <QString>

// A number display format of the grids and footers, written as the program writes them:
// ",0.00 TL;-,0.00 TL", ",0.00;-,0.00", ",0.;-,0.", "###,##0.00", "#,##0.", "#,###.##".
//
// Up to three sections separated by ';': positive, negative and zero values. A missing or empty
// negative section shows negative values with the positive one and a leading '-'; a missing
// zero section shows zero with the positive one. Inside a section '0' is a digit always shown,
// '#' a digit shown only when significant, the first '.' is the decimal point, a ',' before it
// turns on thousands grouping, and any other text (quoted with ' or " or not) is shown as it is
// before or after the number. Digits are rounded half away from zero on the value's 15
// significant digits, so 1.005 with two decimals is 1,01 as a person reckons it.
// The output uses Turkish separators: ',' for decimals and '.' for thousands.
class DisplayFormat
{
public:
    DisplayFormat() = default; // the general format: up to 15 significant digits
    explicit DisplayFormat(const QString &pattern);

    const QString &pattern() const { return m_pattern; }
    bool isGeneral() const { return m_sections.isEmpty(); }

    QString format(double value) const;

    // The same format in spreadsheet notation ("#,##0.00\" TL\";-#,##0.00\" TL\""); empty for
    // the general format.
    QString spreadsheetFormat() const;

    // Numbers without a format, as the program shows them by default ("1234,5", "0,1").
    static QString general(double value);

    static constexpr QChar decimalSeparator = u',';
    static constexpr QChar thousandsSeparator = u'.';

private:
    struct Section
    {
        QString prefix;
        QString suffix;
        int integerDigits = 0; // '0' places before the point
        int minDecimals = 0;   // '0' places after it
        int maxDecimals = 0;   // '0' and '#' places after it
        bool grouping = false;
        bool digits = false; // has a '0' or '#'; a section without one shows its text only
        bool empty = true;
    };

    static Section parseSection(const QString &text);
    static QString formatWith(const Section &section, const QString &integer,
                              const QString &fraction);
    static QString spreadsheetSection(const Section &section);

    QString m_pattern;
    QList<Section> m_sections;
};
