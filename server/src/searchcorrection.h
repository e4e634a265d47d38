#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace server {

class ProcedureCall;

// The word corrections of the product search (tb_robot). An entry holds a correct word
// (d_kelime) and its wrong spellings (y_kelime) separated by commas, semicolons, blanks or line
// breaks. A search word that equals one of the wrong spellings, both folded as the search folds
// them (upper case, Turkish letters as plain Latin, separators inside a word dropped), is
// searched as the entry's correct word (all its words, when it has several).
struct WordCorrection
{
    QStringList correct;    // the folded words of d_kelime
    QStringList misspelled; // the folded wrong spellings
};

// The entries as the search compares them.
QList<WordCorrection> wordCorrections(const QList<QPair<QString, QString>> &entries);

// The search text with the corrections applied: its folded words, each wrong spelling replaced
// by its correct word(s), joined by blanks. A text without corrections comes back unchanged.
QString correctedSearchText(const QString &text, const QList<WordCorrection> &corrections);

// The same with the corrections read from tb_robot on the procedure's connection.
QString correctedSearchText(ProcedureCall &call, const QString &text);

} // namespace server
