#include "codelist.h"

namespace server {

std::optional<QStringList> parseQuotedCodeList(const QString &text)
{
    const QString list = text.trimmed();
    if (list.size() < 2 || !list.startsWith(QLatin1Char('(')) || !list.endsWith(QLatin1Char(')')))
        return std::nullopt;

    QStringList codes;
    const qsizetype end = list.size() - 1; // the closing parenthesis
    qsizetype at = 1;
    const auto skipBlanks = [&] {
        while (at < end && list.at(at).isSpace())
            ++at;
    };
    skipBlanks();
    if (at == end)
        return codes;
    for (;;) {
        if (list.at(at) != QLatin1Char('\''))
            return std::nullopt;
        QString code;
        for (++at;; ++at) {
            if (at >= end)
                return std::nullopt; // unterminated quote
            if (list.at(at) == QLatin1Char('\'')) {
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
        if (list.at(at) != QLatin1Char(','))
            return std::nullopt;
        ++at;
        skipBlanks();
    }
}

QString turkishFromLatin1LookAlikes(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x00DE: // Þ
            c = QChar(0x015E);
            break;
        case 0x00FE: // þ
            c = QChar(0x015F);
            break;
        case 0x00DD: // Ý
            c = QChar(0x0130);
            break;
        case 0x00FD: // ý
            c = QChar(0x0131);
            break;
        case 0x00D0: // Ð
            c = QChar(0x011E);
            break;
        case 0x00F0: // ð
            c = QChar(0x011F);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace server
