#include "codepage1254.h"
#include "globalnew.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

// Enciphered values: standard base-64 outside, ECB with PKCS#7 padding inside, the key the MD5
// digest of the key text (code page 1254). Build constants use two-key Triple-DES, local
// settings AES-128; both keys are the same 16 bytes.

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray keyOf(const QString &keyText)
{
    return QCryptographicHash::hash(toCp1254(keyText), QCryptographicHash::Md5);
}

// Runs the cipher over the whole input; an empty result with ok == false on any failure.
QByteArray runCipher(const EVP_CIPHER *cipher, const QByteArray &key, const QByteArray &input,
                     bool encrypt, bool *ok)
{
    *ok = false;
    const int blockSize = EVP_CIPHER_get_block_size(cipher);
    if (!encrypt && (input.isEmpty() || input.size() % blockSize != 0))
        return QByteArray();
    if (key.size() != EVP_CIPHER_get_key_length(cipher))
        return QByteArray();

    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return QByteArray();
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return QByteArray();

    QByteArray output(input.size() + blockSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size()))
        != 1) {
        return QByteArray();
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return QByteArray();
    output.truncate(written + finalWritten);
    *ok = true;
    return output;
}

QString decipher(const EVP_CIPHER *cipher, const QString &text, const QString &keyText)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.trimmed().isEmpty())
        return QString();
    bool ok = false;
    const QByteArray plain = runCipher(cipher, keyOf(keyText), *decoded, false, &ok);
    return ok ? fromCp1254(plain) : QString();
}

QString encipher(const EVP_CIPHER *cipher, const QString &text, const QString &keyText)
{
    bool fits = false;
    const QByteArray plain = toCp1254(text, &fits);
    if (!fits)
        return QString(); // a character the code page cannot hold would come back as '?'
    bool ok = false;
    const QByteArray sealed = runCipher(cipher, keyOf(keyText), plain, true, &ok);
    return ok ? QString::fromLatin1(sealed.toBase64()) : QString();
}

} // namespace

QString SabitCoz(const QString &text, const QString &keyText)
{
    return decipher(EVP_des_ede_ecb(), text, keyText);
}

QString AyarCoz(const QString &text, const QString &keyText)
{
    return decipher(EVP_aes_128_ecb(), text, keyText);
}

QString SabitKodla(const QString &text, const QString &keyText)
{
    return encipher(EVP_des_ede_ecb(), text, keyText);
}

QString AyarKodla(const QString &text, const QString &keyText)
{
    return encipher(EVP_aes_128_ecb(), text, keyText);
}
