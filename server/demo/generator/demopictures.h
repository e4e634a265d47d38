#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace server::demo {

// A few small product pictures (PNG) drawn on the spot.
std::vector<QByteArray> demoPictures();
// A product picture: a coloured box with the stock code, encoded as `format` ("PNG", "JPG").
QByteArray demoProductPicture(const QString &stockCode, int kind, const char *format);
// The announcement picture of the virtual-POS page (PNG).
QByteArray demoPosAnnouncement();

// Promotion pictures of the banner and footer strips (JPEG) and of a message window (PNG):
// a coloured band with a drawn motif of the kind (0..5) and a text in the pixel font.
QByteArray demoBanner(int width, int height, int kind, const QString &text);
QByteArray demoMessagePicture();

// The demo distributor's logo (SVG), printed on receipts.
QByteArray demoLogoSvg();

} // namespace server::demo
