// The trigram expression of the product text search for long texts (a paste into the search
// box): milliseconds to build it for texts of 3,000, 30,000 and 300,000 characters of random
// letters and blanks, median of five runs.
//   fts_expression_<n>_chars_ms, fts_expression_<n>_chars_terms

#include "server/src/productsearch.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

int main()
{
    QRandomGenerator random(20240501);
    for (const int length : {3000, 30000, 300000}) {
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i)
            text += random.bounded(12) == 0 ? QChar(u' ') : QChar(u'A' + random.bounded(26));
        std::vector<double> ms;
        qsizetype terms = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer clock;
            clock.start();
            const QString expression = server::ftsMatchExpression(text);
            ms.push_back(clock.nsecsElapsed() / 1e6);
            terms = expression.count(QLatin1String(" AND ")) + 1;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("fts_expression_%d_chars_ms: %.1f\n", length, ms[ms.size() / 2]);
        std::printf("fts_expression_%d_chars_terms: %lld\n", length, qlonglong(terms));
    }
    return 0;
}
