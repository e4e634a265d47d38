/*
 * Parses four-part dotted versions and compares them numerically, part by part from the left,
 * through std::array's ordering.
 */
#include "updateversion.h"

#include <QStringList>

namespace update {

std::optional<Version> parseVersion(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    Version version{};
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts.at(i);
        // Six digits at most keeps each part within quint32, and only 0 to 9 pass, so toUInt
        // always succeeds.
        if (part.isEmpty() || part.size() > 6)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        version[size_t(i)] = part.toUInt();
    }
    return version;
}

bool isNewer(const QString &offered, const QString &running)
{
    const std::optional<Version> a = parseVersion(offered);
    const std::optional<Version> b = parseVersion(running);
    return a && b && *a > *b;
}

} // namespace update
