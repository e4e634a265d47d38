/*
 * Turns Qt strings into the byte forms a mail message carries: ISO-8859-9 text, HTML with numeric
 * references, RFC 2047 encoded words, quoted-printable lines, the RFC 5322 date and a checked
 * recipient list. isoByte and fromIso88599 both read the six-entry turkishLetters table, and
 * toIso88599, htmlToIso88599 and encodeHeaderText get their bytes through isoByte.
 * encodeHeaderText and mailbox share isPlainHeaderText to decide whether a value may go unencoded,
 * and quotedPrintable hands each line to appendQuotedLine. The functions keep no state between
 * calls.
 */
#include "mimetext.h"

#include <QLocale>
#include <QRegularExpression>

namespace mail {

namespace {

// The six places where ISO-8859-9 differs from Latin-1.
struct Turkish
{
    char16_t unicode;
    unsigned char byte;
};
// Each unicode value is above 0xFF and each byte below 0x100, so isoByte's two tests never both
// match one entry.
constexpr Turkish turkishLetters[] = {
    {u'\u011E', 0xD0}, {u'\u0130', 0xDD}, {u'\u015E', 0xDE},
    {u'\u011F', 0xF0}, {u'\u0131', 0xFD}, {u'\u015F', 0xFE},
};

// The byte of one code point, or -1 when ISO-8859-9 has none.
int isoByte(char32_t codePoint)
{
    // The table is searched before the Latin-1 fallback: U+011E gives 0xD0, while U+00D0 itself
    // matches a byte entry and gives -1.
    for (const Turkish &letter : turkishLetters) {
        if (codePoint == letter.unicode)
            return letter.byte;
        if (codePoint == letter.byte)
            return -1; // the Icelandic letter this byte held in Latin-1
    }
    // Any other code point below 0x100 keeps its Latin-1 byte; everything from U+0100 up outside
    // the table, such as U+20AC, has no byte.
    return codePoint < 0x100 ? int(codePoint) : -1;
}

bool isPlainHeaderText(const QString &text)
{
    // Only printable ASCII 0x20..0x7E counts as plain; a tab or any non-ASCII character forces
    // encoding.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    // Text already holding "=?" is encoded too, so a reader never takes it for an encoded word.
    return !text.contains(QLatin1String("=?"));
}

QByteArray hexToken(unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    // Gives the three-character "=XY" form with upper-case hex digits, e.g. 0x3D gives "=3D".
    QByteArray token("=");
    token += digits[byte >> 4];
    token += digits[byte & 0x0F];
    return token;
}

// One line (without its line break) in quoted-printable, with soft line breaks.
void appendQuotedLine(QByteArray &out, const QByteArray &line)
{
    constexpr int maxLength = 75; // the soft-break '=' makes 76
    int length = 0;
    for (int i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line.at(i));
        // A blank is literal unless it is the line's last byte, where it is written as =20 or =09
        // so it cannot be stripped as trailing space.
        const bool last = i == line.size() - 1;
        QByteArray token;
        if (byte == ' ' || byte == '\t')
            token = last ? hexToken(byte) : QByteArray(1, char(byte));
        else if (byte >= 33 && byte <= 126 && byte != '=')
            token = QByteArray(1, char(byte));
        else
            token = hexToken(byte);
        // The break is decided before the token is written, so an escape like "=E7" is never split
        // across lines; with 74 characters on the line a three-character token starts a new one.
        if (length + token.size() > maxLength) {
            out += "=\r\n";
            length = 0;
        }
        // Checked after the soft break, so a '.' that would open any output line, first or
        // continued, goes out as =2E.
        if (length == 0 && token == ".")
            token = hexToken('.');
        out += token;
        length += int(token.size());
    }
}

} // namespace

QByteArray toIso88599(const QString &text, bool *ok)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool complete = true;
    // toUcs4 joins surrogate pairs, so a character outside the BMP yields one '?', not two.
    for (const char32_t codePoint : text.toUcs4()) {
        const int byte = isoByte(codePoint);
        if (byte < 0) {
            complete = false;
            bytes += '?';
        } else {
            bytes += char(byte);
        }
    }
    // ok is written only when given; it is false as soon as one character was replaced.
    if (ok)
        *ok = complete;
    return bytes;
}

QString fromIso88599(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes not in the table map to the same Latin-1 code point; 0xD0 becomes U+011E.
        char16_t unicode = byte;
        for (const Turkish &letter : turkishLetters) {
            if (letter.byte == byte)
                unicode = letter.unicode;
        }
        text += QChar(unicode);
    }
    return text;
}

QByteArray htmlToIso88599(const QString &html)
{
    QByteArray bytes;
    bytes.reserve(html.size());
    for (const char32_t codePoint : html.toUcs4()) {
        const int byte = isoByte(codePoint);
        // Decimal reference of the code point, e.g. U+20AC becomes "&#8364;"; characters that fit,
        // angle brackets and ampersands included, are copied as they are.
        if (byte < 0)
            bytes += "&#" + QByteArray::number(uint(codePoint)) + ';';
        else
            bytes += char(byte);
    }
    return bytes;
}

QByteArray encodeHeaderText(const QString &input)
{
    QString text = input;
    // CRLF pairs are replaced first so each gives one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (isPlainHeaderText(text))
        return text.toLatin1();

    bool fits = false;
    // Run only to learn whether every character fits; the bytes are discarded.
    toIso88599(text, &fits);
    const QByteArray charset = fits ? QByteArrayLiteral("iso-8859-9") : QByteArrayLiteral("UTF-8");
    // "=?" charset "?B?" ... "?=" within 75 characters: whole base-64 groups of 3 bytes.
    const int overhead = 7 + int(charset.size());
    // For iso-8859-9 the overhead is 17, so (75-17)/4*3 = 42 bytes, 56 base-64 characters, 73 in
    // all; for UTF-8 the overhead is 12, giving 45 bytes.
    const int maxBytes = (75 - overhead) / 4 * 3;

    QList<QByteArray> words;
    QByteArray chunk;
    // Each code point is added whole, so a UTF-8 sequence never straddles two encoded words; a
    // chunk may therefore end shorter than maxBytes.
    for (const char32_t codePoint : text.toUcs4()) {
        const QString one = QString::fromUcs4(&codePoint, 1);
        const QByteArray bytes = fits ? toIso88599(one) : one.toUtf8();
        if (chunk.size() + bytes.size() > maxBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;

    QByteArray encoded;
    for (const QByteArray &word : words) {
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?" + charset + "?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

QByteArray mailbox(const QString &displayName, const QString &address)
{
    const QByteArray angle = "<" + address.toLatin1() + ">";
    const QString name = displayName.trimmed();
    if (name.isEmpty())
        return angle;
    // Defaults to the encoded form; only a plain name holding specials is replaced by a quoted
    // string.
    QByteArray shown = encodeHeaderText(name);
    static const QRegularExpression specials(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
    // A name that needs encoding stays as encoded words, which may not sit inside quotes.
    if (isPlainHeaderText(name) && name.contains(specials)) {
        QString quoted = name;
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added before each quote would be doubled too.
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        quoted.replace(QLatin1String("\""), QLatin1String("\\\""));
        shown = "\"" + quoted.toLatin1() + "\"";
    }
    return shown + " " + angle;
}

QByteArray quotedPrintable(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 4);
    // Splitting on '\n' and chopping one '\r' accepts both LF and CRLF input; a trailing line
    // break leaves an empty last line, so the output then ends with CRLF as well.
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        appendQuotedLine(out, line);
        if (i < lines.size() - 1)
            out += "\r\n";
    }
    return out;
}

QByteArray rfc5322Date(const QDateTime &time)
{
    const QLocale c = QLocale::c();
    // The C locale keeps day and month names in English.
    QByteArray date = c.toString(time, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1();
    // Offset in whole minutes, e.g. -12600 s gives -210, written as "-0330".
    const int offsetMinutes = time.offsetFromUtc() / 60;
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    date += offsetMinutes < 0 ? '-' : '+';
    date += QByteArray::number(absolute / 60).rightJustified(2, '0');
    date += QByteArray::number(absolute % 60).rightJustified(2, '0');
    return date;
}

QStringList splitAddresses(const QString &text, QStringList *bad)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    // Any white space, angle bracket or double quote refuses an address, as does a missing '@'.
    static const QRegularExpression forbidden(QStringLiteral("[\\s<>\"]"));
    QStringList addresses;
    for (const QString &part : text.split(separators)) {
        const QString address = part.trimmed();
        // Empty parts from doubled or trailing separators are dropped silently and never reported
        // in bad.
        if (address.isEmpty())
            continue;
        if (address.contains(forbidden) || !address.contains(QLatin1Char('@'))) {
            if (bad)
                bad->append(address);
            continue;
        }
        addresses << address;
    }
    return addresses;
}

} // namespace mail
