/*
 * Turns tb_robot's correct and wrong word pairs into folded lookup entries, then rewrites a search
 * text by replacing each folded word found among an entry's wrong spellings with that entry's
 * correct words.
 */
#include "searchcorrection.h"

#include "procedurecall.h"
#include "productsearch.h"

#include <QRegularExpression>

namespace server {

QList<WordCorrection> wordCorrections(const QList<QPair<QString, QString>> &entries)
{
    // Any run of commas, semicolons or whitespace separates spellings, so "a, b;c d" gives four
    // spellings.
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QList<WordCorrection> list;
    for (const auto &[correct, wrong] : entries) {
        WordCorrection entry;
        entry.correct = searchWords(correct);
        for (const QString &spelling : wrong.split(separators, Qt::SkipEmptyParts)) {
            // A spelling that folds to several words is joined into one, since it is compared with
            // a single search word; a spelling that folds to nothing is dropped.
            const QString folded = searchWords(spelling).join(QString());
            if (!folded.isEmpty())
                entry.misspelled << folded;
        }
        // An entry with no correct words or no usable spellings is left out.
        if (!entry.correct.isEmpty() && !entry.misspelled.isEmpty())
            list << entry;
    }
    return list;
}

QString correctedSearchText(const QString &text, const QList<WordCorrection> &corrections)
{
    if (corrections.isEmpty())
        return text;
    const QStringList words = searchWords(text);
    QStringList corrected;
    bool changed = false;
    for (const QString &word : words) {
        const WordCorrection *found = nullptr;
        // When a spelling appears in several entries, the first entry wins.
        for (const WordCorrection &entry : corrections) {
            if (entry.misspelled.contains(word)) {
                found = &entry;
                break;
            }
        }
        if (found) {
            corrected << found->correct;
            changed = true;
        } else {
            corrected << word;
        }
    }
    // If no word was replaced, the original text is returned rather than its folded form.
    return changed ? corrected.join(QLatin1Char(' ')) : text;
}

QString correctedSearchText(ProcedureCall &call, const QString &text)
{
    // Skips the table query when the text has no search words.
    if (searchWords(text).isEmpty())
        return text;
    const db::ResultSet rows = call.run(QStringLiteral(
        "SELECT d_kelime, y_kelime FROM tb_robot WHERE COALESCE(y_kelime, '') <> ''"));
    QList<QPair<QString, QString>> entries;
    for (int row = 0; row < rows.rowCount(); ++row)
        entries.append({rows.value(row, 0).toString(), rows.value(row, 1).toString()});
    return correctedSearchText(text, wordCorrections(entries));
}

} // namespace server
