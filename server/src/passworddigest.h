#pragma once

#include <QByteArray>
#include <QString>

namespace server {

// The stored form of a password: upper-case hex MD5 of the text in code page 1254 (characters
// the code page lacks count as '?').
QString passwordDigest(const QString &password);
QByteArray toCodePage1254(const QString &text);

} // namespace server
