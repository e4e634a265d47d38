/*
 * Turns a password into its stored form: toCodePage1254 maps each UTF-16 unit to one code page
 * 1254 byte, and passwordDigest hashes those bytes with MD5 and returns upper-case hex. The byte
 * table lives in cp1254Byte, which returns 0 for any character the code page cannot hold.
 */
#include "passworddigest.h"

#include <QCryptographicHash>

namespace server {

namespace {

// Code page 1254 byte of a character outside ASCII; 0 when the code page lacks it.
char cp1254Byte(char16_t c)
{
    switch (c) {
    case 0x011E:
        return char(0xD0); // Ğ
    case 0x0130:
        return char(0xDD); // İ
    case 0x015E:
        return char(0xDE); // Ş
    case 0x011F:
        return char(0xF0); // ğ
    case 0x0131:
        return char(0xFD); // ı
    case 0x015F:
        return char(0xFE); // ş
    // Latin-1 letters whose places the Turkish letters take.
    case 0x00D0:
    case 0x00DD:
    case 0x00DE:
    case 0x00F0:
    case 0x00FD:
    case 0x00FE:
        return 0;
    case 0x20AC:
        return char(0x80);
    case 0x201A:
        return char(0x82);
    case 0x0192:
        return char(0x83);
    case 0x201E:
        return char(0x84);
    case 0x2026:
        return char(0x85);
    case 0x2020:
        return char(0x86);
    case 0x2021:
        return char(0x87);
    case 0x02C6:
        return char(0x88);
    case 0x2030:
        return char(0x89);
    case 0x0160:
        return char(0x8A);
    case 0x2039:
        return char(0x8B);
    case 0x0152:
        return char(0x8C);
    case 0x2018:
        return char(0x91);
    case 0x2019:
        return char(0x92);
    case 0x201C:
        return char(0x93);
    case 0x201D:
        return char(0x94);
    case 0x2022:
        return char(0x95);
    case 0x2013:
        return char(0x96);
    case 0x2014:
        return char(0x97);
    case 0x02DC:
        return char(0x98);
    case 0x2122:
        return char(0x99);
    case 0x0161:
        return char(0x9A);
    case 0x203A:
        return char(0x9B);
    case 0x0153:
        return char(0x9C);
    case 0x0178:
        return char(0x9F);
    default:
        // Every other unit from 0xA0 to 0xFF keeps its own value as the byte, apart from the
        // Latin-1 letters listed above, which return 0. Anything else returns 0.
        return c >= 0xA0 && c <= 0xFF ? char(c) : 0;
    }
}

} // namespace

QByteArray toCodePage1254(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII, including U+0000, is copied unchanged. Only units from 0x80 up go through the
        // table.
        if (u < 0x80) {
            bytes.append(char(u));
        } else {
            const char b = cp1254Byte(u);
            bytes.append(b ? b : '?');
        }
    }
    return bytes;
}

QString passwordDigest(const QString &password)
{
    // The result is always 32 upper-case hex digits, even for an empty password.
    return QString::fromLatin1(
        QCryptographicHash::hash(toCodePage1254(password), QCryptographicHash::Md5)
            .toHex()
            .toUpper());
}

} // namespace server
