/*
 * Builds the folded search text stored for each product and turns a user's search text into words,
 * an FTS5 trigram query and a SQL condition. compact() is the shared step: it folds the UTF-8 text
 * with foldUtf8() and keeps only word characters, so stored texts and search words are cut the
 * same way and a search word can be matched as a substring. searchWords() feeds
 * ftsMatchExpression(), searchTextMatches() and productSearchCondition(), so a text with no words
 * gives no trigrams and the condition "1".
 */
#include "productsearch.h"

#include "textfold.h"

#include <QSet>

namespace server {

namespace {

// Every byte from 0x80 up counts, so the bytes of a multibyte UTF-8 character are never split or
// dropped.
bool isWordCharacter(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// Folded text without separators: codes lose every character that is not a letter or digit,
// names keep their blanks between words.
std::string compact(std::string_view text, bool keepBlanks)
{
    const std::string folded = foldUtf8(text);
    std::string out;
    out.reserve(folded.size());
    for (char c : folded) {
        const unsigned char u = static_cast<unsigned char>(c);
        // A blank is pushed only after a word character, so leading blanks and runs collapse: "A
        // B" gives "A B"; without keepBlanks "0 986-452" gives "0986452".
        if (isWordCharacter(u))
            out.push_back(c);
        else if (keepBlanks && (u == ' ' || u == '\t') && !out.empty() && out.back() != ' ')
            out.push_back(' ');
    }
    // A trailing blank can remain from the loop ("A " gives "A "), so it is cut here.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

void appendPart(std::string &out, const std::string &part)
{
    if (part.empty())
        return;
    // Parts are joined by one blank; empty parts were skipped above, so no double blanks occur.
    if (!out.empty())
        out.push_back(' ');
    out.append(part);
}

std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

} // namespace

std::string productSearchTextUtf8(std::string_view stockCode, std::string_view name,
                                  std::string_view manufacturerCode, std::string_view brand,
                                  std::string_view oemNumbers)
{
    std::string out;
    appendPart(out, compact(stockCode, false));
    appendPart(out, compact(manufacturerCode, false));
    appendPart(out, compact(name, true));
    appendPart(out, compact(brand, true));
    // OEM numbers come one a line.
    size_t start = 0;
    while (start < oemNumbers.size()) {
        size_t end = oemNumbers.find('\n', start);
        if (end == std::string_view::npos)
            end = oemNumbers.size();
        // Empty lines are skipped; start = end + 1 steps over the newline, and past the end stops
        // the loop.
        if (end > start)
            appendPart(out, compact(oemNumbers.substr(start, end - start), false));
        start = end + 1;
    }
    return out;
}

QString productSearchText(const QString &stockCode, const QString &name,
                          const QString &manufacturerCode, const QString &brand,
                          const QStringList &oemNumbers)
{
    // The OEM numbers are joined with '\n' so they take the same line split as UTF-8 callers.
    const std::string text = productSearchTextUtf8(
        view(stockCode.toUtf8()), view(name.toUtf8()), view(manufacturerCode.toUtf8()),
        view(brand.toUtf8()), view(oemNumbers.join(QLatin1Char('\n')).toUtf8()));
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList searchWords(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string words = compact(view(utf8), true);
    return QString::fromUtf8(words.data(), qsizetype(words.size()))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString ftsMatchExpression(const QString &text)
{
    // The index keeps no positions (detail=none), so a word is looked up as the set of its
    // trigrams; af_AramaUyar() then checks the words themselves.
    // Each trigram once, in the order met; the set keeps this linear in the text's length.
    QStringList terms;
    QSet<QString> seen;
    for (const QString &word : searchWords(text)) {
        const QList<uint> codePoints = word.toUcs4();
        // Trigrams are taken over code points, not UTF-16 units; words shorter than three add
        // none. "ALALA" gives ALA, LAL, and the second ALA is skipped.
        for (qsizetype i = 0; i + 3 <= codePoints.size(); ++i) {
            const QString trigram = QString::fromUcs4(
                reinterpret_cast<const char32_t *>(codePoints.constData() + i), 3);
            if (seen.contains(trigram))
                continue;
            seen.insert(trigram);
            // Each trigram is quoted so FTS5 reads it as a string, never as an operator.
            terms << QLatin1Char('"') + trigram + QLatin1Char('"');
        }
    }
    return terms.join(QLatin1String(" AND "));
}

bool searchTextMatches(const QString &text, const QString &foldedSearchText)
{
    for (const QString &word : searchWords(text)) {
        if (!foldedSearchText.contains(word))
            return false;
    }
    return true;
}

QString productSearchCondition(const QString &text, const QString &alias, const QString &parameter)
{
    if (searchWords(text).isEmpty())
        return QStringLiteral("1");
    const QString check = QStringLiteral("af_AramaUyar(%1, %2.ARAMA_METNI)").arg(parameter, alias);
    // No word of three characters means no index lookup: only the af_AramaUyar() check remains, a
    // scan.
    if (ftsMatchExpression(text).isEmpty())
        return check;
    return QStringLiteral("%1.rowid IN (SELECT rowid FROM tb_stokarama WHERE tb_stokarama MATCH "
                          "af_AramaIfadesi(%2)) AND %3")
        .arg(alias, parameter, check);
}

} // namespace server
