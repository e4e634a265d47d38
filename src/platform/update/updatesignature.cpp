/*
 * Signs and checks detached Ed25519 signatures with OpenSSL's one-shot digest-sign calls, and
 * hashes files with Qt. Each entry point reads its PEM key through readKey, which turns away any
 * key that is not Ed25519. Keys and digest contexts are held by unique_ptr deleters, so every
 * early return frees them. Signatures travel as base-64 text: signEd25519 encodes the 64 raw
 * bytes, and verifyEd25519 decodes strictly and demands exactly 64 bytes before OpenSSL sees them.
 */
#include "updatesignature.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace update {

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// Returns null both when the PEM cannot be parsed and when it parses as another key type, such as
// RSA, so callers have one failure case to handle. The memory BIO only borrows pem's bytes and is
// freed before return, after the key has been built from it.
Pkey readKey(const QByteArray &pem, bool privateKey)
{
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    if (!bio)
        return nullptr;
    EVP_PKEY *key = privateKey ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr)
                               : PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (key && EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return Pkey(key);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QByteArray signEd25519(const QByteArray &data, const QByteArray &privateKeyPem, QString *error)
{
    const Pkey key = readKey(privateKeyPem, true);
    if (!key) {
        setError(error, QStringLiteral("Ed25519 özel anahtarı okunamadı"));
        return {};
    }
    // Ed25519 signs the whole message in one pass with no separate digest, so the digest argument
    // of EVP_DigestSignInit is null. The buffer starts at 64 bytes, the fixed Ed25519 signature
    // size, and length is both the room given and the size written.
    const MdCtx ctx(EVP_MD_CTX_new());
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(data.constData()),
                          size_t(data.size()))
               != 1) {
        setError(error, QStringLiteral("imzalanamadı"));
        return {};
    }
    signature.resize(qsizetype(length));
    return signature.toBase64();
}

bool verifyEd25519(const QByteArray &data, const QByteArray &signatureBase64,
                   const QByteArray &publicKeyPem, QString *error)
{
    const Pkey key = readKey(publicKeyPem, false);
    if (!key) {
        setError(error, QStringLiteral("güvenilen açık anahtar yok"));
        return false;
    }
    // Decoding aborts on any character that is not base-64, so a damaged text fails here instead
    // of yielding other bytes. Blanks around the text, such as a final newline, are trimmed first.
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64) {
        setError(error, QStringLiteral("imza okunamadı"));
        return false;
    }
    const QByteArray &signature = decoded.decoded;
    const MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.data()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size()))
               != 1) {
        setError(error, QStringLiteral("imza doğrulanamadı"));
        return false;
    }
    return true;
}

QByteArray publicKeyOf(const QByteArray &privateKeyPem)
{
    const Pkey key = readKey(privateKeyPem, true);
    if (!key)
        return {};
    BIO *bio = BIO_new(BIO_s_mem());
    QByteArray pem;
    if (bio && PEM_write_bio_PUBKEY(bio, key.get()) == 1) {
        char *bytes = nullptr;
        const long length = BIO_get_mem_data(bio, &bytes);
        pem = QByteArray(bytes, qsizetype(length));
    }
    BIO_free(bio);
    return pem;
}

QByteArray sha256OfFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace update
