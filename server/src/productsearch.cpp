#include "productsearch.h"

#include "textfold.h"

#include <QRegularExpression>

namespace server {

namespace {

std::string compactCode(std::string_view folded)
{
    std::string out;
    out.reserve(folded.size());
    for (char c : folded) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u >= 0x80)
            out.push_back(c);
    }
    return out;
}

void appendPart(std::string &out, std::string_view part)
{
    if (part.empty())
        return;
    if (!out.empty())
        out.push_back(' ');
    out.append(part);
}

void appendCode(std::string &out, std::string_view code)
{
    const std::string folded = foldUtf8(code);
    appendPart(out, folded);
    const std::string compact = compactCode(folded);
    if (compact != folded)
        appendPart(out, compact);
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
    appendCode(out, stockCode);
    appendCode(out, manufacturerCode);
    appendPart(out, foldUtf8(name));
    appendPart(out, foldUtf8(brand));
    // OEM numbers come separated by blanks.
    size_t start = 0;
    while (start < oemNumbers.size()) {
        size_t end = oemNumbers.find(' ', start);
        if (end == std::string_view::npos)
            end = oemNumbers.size();
        if (end > start)
            appendCode(out, oemNumbers.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

QString productSearchText(const QString &stockCode, const QString &name,
                          const QString &manufacturerCode, const QString &brand,
                          const QStringList &oemNumbers)
{
    const std::string text = productSearchTextUtf8(
        view(stockCode.toUtf8()), view(name.toUtf8()), view(manufacturerCode.toUtf8()),
        view(brand.toUtf8()), view(oemNumbers.join(QLatin1Char(' ')).toUtf8()));
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList searchWords(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return foldText(text).split(blanks, Qt::SkipEmptyParts);
}

QString ftsMatchExpression(const QString &text)
{
    QStringList terms;
    for (const QString &word : searchWords(text)) {
        if (word.toUcs4().size() < 3)
            continue;
        QString quoted = word;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        terms << QLatin1Char('"') + quoted + QLatin1Char('"');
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

QString productSearchCondition(const QString &text, const QString &alias,
                               const QString &parameter)
{
    if (searchWords(text).isEmpty())
        return QStringLiteral("1");
    const QString check = QStringLiteral("af_AramaUyar(%1, %2.ARAMA_METNI)").arg(parameter, alias);
    if (ftsMatchExpression(text).isEmpty())
        return check;
    return QStringLiteral("%1.rowid IN (SELECT rowid FROM tb_stokarama WHERE tb_stokarama MATCH "
                          "af_AramaIfadesi(%2)) AND %3")
        .arg(alias, parameter, check);
}

} // namespace server
