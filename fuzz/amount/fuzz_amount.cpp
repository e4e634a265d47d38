// The amount in words for arbitrary doubles (any bit pattern, NaN and infinities included) and
// any mode: never a fault; a result for the amounts it covers, with the lira and kuruş parts
// where the mode asks for them; nothing for the rest.

#include "core/common/globalnew.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double amount = 0;
    std::memcpy(&amount, data, sizeof amount);
    const int mode = size > sizeof(double) ? int(data[sizeof(double)] % 5) - 1 : 0;

    const QString words = TutarYaziyla(amount, mode);
    const bool covered = std::isfinite(amount) && amount >= 0 && amount < 1e15;
    if (!covered || mode < 0 || mode > 2) {
        if (!words.isEmpty())
            std::abort();
        return 0;
    }
    const bool lira = words.contains(QLatin1String(".TL "));
    const bool kurus = words.endsWith(QLatin1String(".KR "));
    if ((mode == 0 && !(lira && kurus)) || (mode == 1 && (!lira || kurus))
        || (mode == 2 && (lira || !kurus))) {
        std::abort();
    }
    // One lira or more always has lira words; clearly less than one has none (amounts a hair
    // below one lira read as one, rounded to the 15 digits a double holds).
    const bool hasLiraWords = !words.startsWith(QLatin1String(".TL"));
    if (mode != 2 && ((amount >= 1 && !hasLiraWords) || (amount < 0.99 && hasLiraWords)))
        std::abort();
    return 0;
}
