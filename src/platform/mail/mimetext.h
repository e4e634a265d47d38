#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The text forms an Internet mail message needs: the Turkish Latin character set ISO-8859-9,
// encoded words for headers (RFC 2047), quoted-printable bodies and the RFC 5322 date.
namespace mail {

// ISO-8859-9: Latin-1 with Ğ ğ İ ı Ş ş in place of the Icelandic letters. Characters the set
// lacks become '?'; ok (when given) tells whether all of them fit.
QByteArray toIso88599(const QString &text, bool *ok = nullptr);
QString fromIso88599(const QByteArray &bytes);

// HTML text in ISO-8859-9 that loses nothing: characters the set lacks are written as numeric
// character references ("&#8364;").
QByteArray htmlToIso88599(const QString &html);

// A header value: plain ASCII text stays as it is; anything else becomes encoded words
// "=?iso-8859-9?B?...?=" (or UTF-8 when the text does not fit ISO-8859-9), each at most 75
// characters, separated by a folding line break. Line breaks in the text are dropped.
QByteArray encodeHeaderText(const QString &text);

// "Name <address>" for From and To; the name encoded when needed, quoted when it holds
// specials.
QByteArray mailbox(const QString &displayName, const QString &address);

// Quoted-printable (RFC 2045) of bytes whose lines are separated by CRLF: lines of at most 76
// characters, blanks at a line end and a '.' at a line start encoded.
QByteArray quotedPrintable(const QByteArray &bytes);

// "Tue, 05 Mar 2024 14:03:01 +0300" in English, whatever the program's locale.
QByteArray rfc5322Date(const QDateTime &time);

// The addresses of a recipient text: separated by ',' or ';', blanks trimmed, empty ones
// dropped. An address holding a line break or angle brackets is refused (returned in bad).
QStringList splitAddresses(const QString &text, QStringList *bad = nullptr);

} // namespace mail
