#pragma once

#include <QByteArray>

#include <vector>

namespace server::demo {

// A few small product pictures (PNG) drawn on the spot.
std::vector<QByteArray> demoPictures();
// The announcement picture of the virtual-POS page (PNG).
QByteArray demoPosAnnouncement();

} // namespace server::demo
