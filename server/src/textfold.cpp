/*
 * Folds UTF-8 text for comparison. ASCII is upper-cased directly. Every other code point is
 * decoded one at a time and mapped to a plain Latin letter when the table has one; otherwise it is
 * upper-cased through QChar and encoded back. foldText does the same for a QString by converting
 * through UTF-8 both ways.
 */
#include "textfold.h"

#include <QChar>

namespace server {

namespace {

// Plain Latin letter for the code points that fold to one; 0 when the code point keeps itself.
char foldedLatin(char32_t c)
{
    // Lower and upper forms map to the same capital letter, so a folded letter needs no QChar
    // upper-casing.
    switch (c) {
    case 0x015E:
    case 0x015F:
    case 0x00DE:
    case 0x00FE: // Ş ş Þ þ
        return 'S';
    case 0x0130:
    case 0x0131:
    case 0x00DD:
    case 0x00FD: // İ ı Ý ý
    case 0x00CC:
    case 0x00CD:
    case 0x00CE:
    case 0x00CF:
    case 0x00EC:
    case 0x00ED:
    case 0x00EE:
    case 0x00EF:
        return 'I';
    case 0x011E:
    case 0x011F:
    case 0x00D0:
    case 0x00F0: // Ğ ğ Ð ð
        return 'G';
    case 0x00C7:
    case 0x00E7: // Ç ç
        return 'C';
    case 0x00D6:
    case 0x00F6: // Ö ö
    case 0x00D2:
    case 0x00D3:
    case 0x00D4:
    case 0x00D5:
    case 0x00F2:
    case 0x00F3:
    case 0x00F4:
    case 0x00F5:
        return 'O';
    case 0x00DC:
    case 0x00FC: // Ü ü
    case 0x00D9:
    case 0x00DA:
    case 0x00DB:
    case 0x00F9:
    case 0x00FA:
    case 0x00FB:
        return 'U';
    case 0x00C0:
    case 0x00C1:
    case 0x00C2:
    case 0x00C3:
    case 0x00C4:
    case 0x00E0:
    case 0x00E1:
    case 0x00E2:
    case 0x00E3:
    case 0x00E4:
        return 'A';
    case 0x00C8:
    case 0x00C9:
    case 0x00CA:
    case 0x00CB:
    case 0x00E8:
    case 0x00E9:
    case 0x00EA:
    case 0x00EB:
        return 'E';
    default:
        return 0;
    }
}

void appendUtf8(std::string &out, char32_t c)
{
    // Picks the 1- to 4-byte form by range; U+FFFD, at or above 0x800 and below 0x10000, becomes
    // EF BF BD.
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Decodes one code point at text[i], advancing i; malformed bytes come back as U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t &i)
{
    const auto byte = [&](size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t c = 0;
    // Only non-ASCII lead bytes arrive here from foldUtf8, so a byte below 0xC0 is a stray
    // continuation byte and becomes a single U+FFFD.
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes all remaining bytes as one U+FFFD.
    if (i + length > text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        // Stops before the bad byte, so it is read again as a new lead instead of being swallowed.
        if ((next & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        // Example: "ş" is C5 9F. 0xC5 & 0x1F is 0x05, and (0x05 << 6) | 0x1F gives 0x15F, which
        // foldedLatin turns into 'S'.
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return c;
}

} // namespace

std::string foldUtf8(std::string_view text)
{
    std::string out;
    // The input size is only a starting capacity; the string grows if an upper-cased code point
    // encodes longer.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            // Plain ASCII skips decoding, and only a to z change.
            out.push_back(lead >= 'a' && lead <= 'z' ? char(lead - 'a' + 'A') : char(lead));
            ++i;
            continue;
        }
        const char32_t c = nextCodePoint(text, i);
        if (const char latin = foldedLatin(c))
            out.push_back(latin);
        else
            appendUtf8(out, QChar::toUpper(c));
    }
    return out;
}

QString foldText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string folded = foldUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
    return QString::fromUtf8(folded.data(), qsizetype(folded.size()));
}

} // namespace server
