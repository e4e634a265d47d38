#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace server {

// The stock codes of a list written as SQL text, as the client sends the complementary-group
// key: " ('BSC-0001','VLO-0002')": blanks, an opening parenthesis, codes in single quotes
// (a quote inside a code doubled) separated by commas, a closing parenthesis. The list is
// read as data, never run. Nothing when the text is not such a list; "()" is an empty list.
std::optional<QStringList> parseQuotedCodeList(const QString &text);

// Undoes the client's Turkish-letter mapping for text sent to the server as Latin-1 look-alikes
// (Þ þ Ý ý Ð ð back to Ş ş İ ı Ğ ğ).
QString turkishFromLatin1LookAlikes(const QString &text);

} // namespace server
