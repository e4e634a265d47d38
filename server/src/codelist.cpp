/*
 * Scans a parenthesised list of single-quoted codes by hand and returns the codes as data, or
 * nothing when the text does not have that shape. It also maps Latin-1 look-alike letters back to
 * the Turkish ones.
 */
#include "codelist.h"

namespace server {

std::optional<QStringList> parseQuotedCodeList(const QString &text)
{
    const QString list = text.trimmed();
    if (list.size() < 2 || !list.startsWith(QLatin1Char('(')) || !list.endsWith(QLatin1Char(')')))
        return std::nullopt;

    QStringList codes;
    // The scanner never reads at or past end, so the closing parenthesis is never taken as code
    // text.
    const qsizetype end = list.size() - 1; // the closing parenthesis
    qsizetype at = 1;
    const auto skipBlanks = [&] {
        while (at < end && list.at(at).isSpace())
            ++at;
    };
    skipBlanks();
    // Only blanks between the parentheses, as in "(  )", give an empty list rather than nothing.
    if (at == end)
        return codes;
    for (;;) {
        // Every item must open with a quote, so an unquoted code such as "(ABC)" is rejected.
        if (list.at(at) != QLatin1Char('\''))
            return std::nullopt;
        QString code;
        for (++at;; ++at) {
            if (at >= end)
                return std::nullopt; // unterminated quote
            if (list.at(at) == QLatin1Char('\'')) {
                // A doubled quote stands for one quote, so 'O''NEIL' yields O'NEIL. A lone quote
                // ends the code.
                if (at + 1 < end && list.at(at + 1) == QLatin1Char('\'')) {
                    code += QLatin1Char('\'');
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            code += list.at(at);
        }
        codes << code;
        skipBlanks();
        if (at == end)
            return codes;
        // Only a comma or the end may follow a code. "('A' 'B')" fails here. A trailing comma, as
        // in "('A',)", fails at the quote test on the next turn.
        if (list.at(at) != QLatin1Char(','))
            return std::nullopt;
        ++at;
        skipBlanks();
    }
}

QString turkishFromLatin1LookAlikes(const QString &text)
{
    // Þ þ Ý ý Ð ð: the code page 1254 bytes of Ş ş İ ı Ğ ğ read as Latin-1.
    static const char16_t lookAlikes[][2] = {{0x00DE, 0x015E}, {0x00FE, 0x015F}, {0x00DD, 0x0130},
                                             {0x00FD, 0x0131}, {0x00D0, 0x011E}, {0x00F0, 0x011F}};
    QString out = text;
    // Each character is checked against all six pairs. A replaced character is never matched
    // again, because every target lies above U+00FF.
    for (QChar &c : out) {
        for (const auto &pair : lookAlikes) {
            if (c.unicode() == pair[0])
                c = QChar(pair[1]);
        }
    }
    return out;
}

} // namespace server
