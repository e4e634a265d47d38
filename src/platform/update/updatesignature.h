#pragma once

#include <QByteArray>
#include <QString>

namespace update {

// Detached Ed25519 signatures over a whole file, as base-64 text, with OpenSSL. Keys are PEM
// texts (a "PRIVATE KEY" or "PUBLIC KEY" block of type ED25519).

// The signature of data, or empty with the reason when the key is not an Ed25519 private key.
QByteArray signEd25519(const QByteArray &data, const QByteArray &privateKeyPem,
                       QString *error = nullptr);
// True only when signatureBase64 is a valid signature of data under the public key.
bool verifyEd25519(const QByteArray &data, const QByteArray &signatureBase64,
                   const QByteArray &publicKeyPem, QString *error = nullptr);
// The public key of a private key, as PEM; empty on failure.
QByteArray publicKeyOf(const QByteArray &privateKeyPem);

// Lower-case hex SHA-256 of a file; empty when it cannot be read.
QByteArray sha256OfFile(const QString &fileName);

} // namespace update
