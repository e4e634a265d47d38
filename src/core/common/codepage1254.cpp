/*
 * Converts between QString and Windows code page 1254 through one 256-entry table, mapping each
 * byte to a character. charOfByte decides each byte: the 0x80-0x9F list first, then the six
 * Turkish letters, otherwise the code point with the same number. Encoder fills its table from it,
 * encoder() builds that table once, and both conversions read from it.
 */
#include "codepage1254.h"

#include <array>

namespace {

// Characters of the bytes 0x80-0x9F; the bytes left free map to the same code point.
constexpr std::array<char16_t, 32> highControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

// The six Turkish letters that take the places of Latin-1 letters.
struct TurkishLetter
{
    char16_t letter;
    unsigned char byte;
};
constexpr std::array<TurkishLetter, 6> turkishLetters = {{
    {0x011E, 0xD0}, {0x0130, 0xDD}, {0x015E, 0xDE},
    {0x011F, 0xF0}, {0x0131, 0xFD}, {0x015F, 0xFE},
}};

char16_t charOfByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return highControlRange[byte - 0x80];
    for (const TurkishLetter &t : turkishLetters) {
        if (t.byte == byte)
            return t.letter;
    }
    return byte;
}

struct Encoder
{
    std::array<char16_t, 256> table{};

    Encoder()
    {
        for (int b = 0; b < 256; ++b)
            table[b] = charOfByte(static_cast<unsigned char>(b));
    }

    int byteOf(char16_t c) const
    {
        if (c < 0x80)
            return c;
        // For example, U+00D0 finds table[0xD0] == U+011E rather than itself, so it gets -1 and is
        // written as '?'. U+00E9 maps straight to 0xE9.
        if (c >= 0xA0 && c <= 0xFF)
            return table[c] == c ? c : -1; // Latin-1, less the six replaced letters
        // Characters above 0xFF and those of 0x80-0x9F are looked up among the upper bytes; U+011E
        // stops at 0xD0.
        for (int b = 0x80; b < 256; ++b) {
            if (table[b] == c)
                return b;
        }
        return -1;
    }
};

const Encoder &encoder()
{
    // It is built on the first call and only read after that, so the table is filled once per
    // process.
    static const Encoder instance;
    return instance;
}

} // namespace

QByteArray toCp1254(const QString &text, bool *ok)
{
    const Encoder &enc = encoder();
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allFit = true;
    for (const QChar c : text) {
        const int b = enc.byteOf(c.unicode());
        if (b < 0) {
            allFit = false;
            bytes.append('?');
        } else {
            bytes.append(static_cast<char>(b));
        }
    }
    if (ok)
        *ok = allFit;
    return bytes;
}

QString fromCp1254(const QByteArray &bytes)
{
    const Encoder &enc = encoder();
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(enc.table[static_cast<unsigned char>(bytes.at(i))]);
    return text;
}
