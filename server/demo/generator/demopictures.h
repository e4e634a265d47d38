#pragma once

#include <QByteArray>

#include <vector>

namespace server::demo {

// A few small product pictures (PNG) drawn on the spot.
std::vector<QByteArray> demoPictures();

} // namespace server::demo
