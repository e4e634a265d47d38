#pragma once

#include <QString>

#include <array>
#include <optional>

namespace update {

using Version = std::array<quint32, 4>;

// Four dot-separated decimal numbers, "1.0.0.2"; blanks around the text are allowed. Anything
// else (empty, three parts, letters, signs, numbers past 999999) gives nullopt.
std::optional<Version> parseVersion(const QString &text);

// True when both texts are versions and offered is higher than running.
bool isNewer(const QString &offered, const QString &running);

} // namespace update
