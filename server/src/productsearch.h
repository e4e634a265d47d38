#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace server {

// Product text search.
//
// tb_stoksabit.ARAMA_METNI holds the folded text of a product: its code, manufacturer code and
// OEM numbers without separators, the words of its name and brand. The FTS5 table tb_stokarama
// indexes it with trigrams (without positions, to keep the index small), so the candidates for
// a search come from the index and af_AramaUyar() checks them. A search text matches a product
// when every word of it, folded and without separators, is a substring of ARAMA_METNI: "balata"
// finds "FREN BALATASI", "0986-452" finds the code "0 986 452 041".
//
// In SQL (procedures) with the search text in @METIN:
//   WHERE s.rowid IN (SELECT rowid FROM tb_stokarama WHERE tb_stokarama MATCH
//   af_AramaIfadesi(@METIN))
//     AND af_AramaUyar(@METIN, s.ARAMA_METNI)
// af_AramaIfadesi() is NULL when no word has three characters; then only the second condition
// can be used (a scan). productSearchCondition() picks the right form.

// The folded search text stored in ARAMA_METNI.
QString productSearchText(const QString &stockCode, const QString &name,
                          const QString &manufacturerCode, const QString &brand,
                          const QStringList &oemNumbers = {});
// The same over UTF-8, the OEM numbers one a line.
std::string productSearchTextUtf8(std::string_view stockCode, std::string_view name,
                                  std::string_view manufacturerCode, std::string_view brand,
                                  std::string_view oemNumbers);

// The folded words of a search text, separators inside words removed.
QStringList searchWords(const QString &text);
// The FTS5 query: every trigram of the words ("BAL" AND "ALA" ...); empty when no word has
// three characters.
QString ftsMatchExpression(const QString &text);
// True when every folded word of `text` occurs in `foldedSearchText`.
bool searchTextMatches(const QString &text, const QString &foldedSearchText);

// A condition over tb_stoksabit (under `alias`) for the search text bound as `parameter`
// (e.g. "@METIN"): through the index when the text has a word of three characters, a scan
// otherwise, "1" when the text has no words. The text itself is never part of the SQL.
QString productSearchCondition(const QString &text, const QString &alias, const QString &parameter);

} // namespace server
