/*
 * Codes text into the program's own base-64 signs and back, and maps text to code page 1254 bytes
 * for hashing and for the wire. Kodla packs each 8-bit byte into a running bit buffer and emits
 * one sign per 6 bits. KodCoz reverses this through the positions table. Both keep only the
 * still-unused bits in the buffer, so it never grows past 13 bits.
 */
#include "codepage1254.h"
#include "globalnew.h"

#include <QCryptographicHash>

#include <array>

namespace {

// The 64 signs of the program's own base-64 coding, in the program's own order.
constexpr char alphabet[] = "j5qY7RaD9yZgdQNpKG3-lc_CBn40Lf1EkMe86rxoJUVzXhImsPbS2uATwOiWvHFt";
// 64 signs plus the terminating zero; a changed alphabet of another length fails to compile.
static_assert(sizeof(alphabet) == 65);

constexpr std::array<signed char, 128> makePositions()
{
    // Every code that is not a sign stays -1, which KodCoz reads as the end of the coded text.
    std::array<signed char, 128> positions{};
    for (auto &p : positions)
        p = -1;
    for (int i = 0; i < 64; ++i)
        positions[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return positions;
}

constexpr std::array<signed char, 128> positions = makePositions();

} // namespace

// Text bytes are those of code page 1254, so that Turkish letters survive the round trip;
// for every other character below 256 they equal the character codes.
QString Kodla(const QString &text)
{
    const QByteArray bytes = toCp1254(text);
    QString coded;
    // No padding signs are written: 1 byte gives 2 signs, 2 bytes 3 and 3 bytes 4, which is
    // (n*4+2)/3.
    coded.reserve((bytes.size() * 4 + 2) / 3);
    quint32 bits = 0;
    int waiting = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        waiting += 8;
        while (waiting >= 6) {
            waiting -= 6;
            coded.append(QLatin1Char(alphabet[(bits >> waiting) & 0x3F]));
        }
        // Only the bits not yet emitted are kept, so the shift above cannot overflow.
        bits &= (1u << waiting) - 1;
    }
    // Leftover bits are padded with zeros on the right, e.g. one byte leaves 2 bits that become
    // the top of a sixth-bit sign.
    if (waiting > 0)
        coded.append(QLatin1Char(alphabet[(bits << (6 - waiting)) & 0x3F]));
    return coded;
}

QString KodCoz(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    quint32 bits = 0;
    int waiting = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Characters above 127 are never signs; the first non-sign ends decoding and the rest is
        // ignored.
        const int position = code < positions.size() ? positions[code] : -1;
        if (position < 0)
            break;
        bits = (bits << 6) | static_cast<quint32>(position);
        waiting += 6;
        if (waiting >= 8) {
            waiting -= 8;
            bytes.append(static_cast<char>((bits >> waiting) & 0xFF));
        }
        // Bits left over at the end (the zero padding of Kodla, under 8 bits) are dropped, e.g. 2
        // signs give 12 bits, one byte and 4 dropped bits.
        bits &= (1u << waiting) - 1;
    }
    return fromCp1254(bytes);
}

QString Md5Hex(const QString &text)
{
    // The hash runs over the code page 1254 bytes, and the digest is given as 32 upper-case hex
    // characters.
    return QString::fromLatin1(
        QCryptographicHash::hash(toCp1254(text), QCryptographicHash::Md5).toHex().toUpper());
}

void KarakterDegistir(QString &text, QChar oldChar, QChar newChar)
{
    // Every occurrence is replaced.
    text.replace(oldChar, newChar);
}

QString TurkceLatin1(const QString &text)
{
    QString mapped = text;
    for (QChar &c : mapped) {
        // The six Turkish letters move to the Latin-1 code points equal to their code page 1254
        // byte values, so a later toLatin1 yields code page 1254 bytes; every other character is
        // left as it is.
        switch (c.unicode()) {
        case 0x015E: c = QChar(0x00DE); break; // Ş -> Þ
        case 0x015F: c = QChar(0x00FE); break; // ş -> þ
        case 0x0130: c = QChar(0x00DD); break; // İ -> Ý
        case 0x0131: c = QChar(0x00FD); break; // ı -> ý
        case 0x011E: c = QChar(0x00D0); break; // Ğ -> Ð
        case 0x011F: c = QChar(0x00F0); break; // ğ -> ð
        default: break;
        }
    }
    return mapped;
}
