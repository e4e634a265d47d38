// The text codings and ciphers on arbitrary input: the own base-64 coding must give every
// text of the code page back, decoding must take any text, deciphering any text and key
// must answer (empty or not) without a fault, and a value enciphered must decipher back.

#include "core/common/codepage1254.h"
#include "core/common/globalnew.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Every byte string is a text of code page 1254, and comes back whole.
    const QString text = fromCp1254(bytes);
    if (KodCoz(Kodla(text)) != text)
        std::abort();

    // Arbitrary text to decode: as UTF-16 code units and as UTF-8.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        units[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    const QString utf8 = QString::fromUtf8(bytes);
    (void)KodCoz(units);
    (void)KodCoz(utf8);

    // Split the input into a key and a value for the ciphers.
    const qsizetype cut = size ? data[0] % (bytes.size()) : 0;
    const QString key = fromCp1254(bytes.left(cut));
    const QString value = QString::fromLatin1(bytes.mid(cut));
    (void)SabitCoz(value, key);
    (void)AyarCoz(value, key);
    (void)SabitCoz(utf8, key);
    (void)AyarCoz(units, key);

    const QString plain = fromCp1254(bytes.mid(cut));
    if (SabitCoz(SabitKodla(plain, key), key) != plain)
        std::abort();
    if (AyarCoz(AyarKodla(plain, key), key) != plain)
        std::abort();
    (void)Md5Hex(units);
    (void)TurkceLatin1(units);
    return 0;
}
