#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace server {

// The folding of af_EngChange: Turkish letters and their Latin-1 look-alikes (Þ Ý Ð þ ý ð, the
// bytes of code page 1254 read as Latin-1) become plain Latin letters, accented vowels lose their
// accents, and everything is upper-cased, so that "şişli", "ŞİŞLİ" and "ÞÝÞLÝ" all read "SISLI".
std::string foldUtf8(std::string_view text);
QString foldText(const QString &text);

} // namespace server
