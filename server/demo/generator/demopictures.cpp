/*
 * Draws the demo images with QPainter on QImage and turns each into bytes through encoded(), which
 * saves into an in-memory QBuffer. demoPictures makes six 96x96 PNG icons, demoProductPicture a
 * tile with the stock code, and demoPosAnnouncement, demoBanner and demoMessagePicture promotion
 * graphics. demoLogoSvg returns SVG text instead of a raster image. No fonts are available, so
 * every text goes through drawPixelText, which looks up each character in the glyphs table via
 * glyphBits. The banner and message picture share drawMotif, and the icons draw the same three
 * shapes at fixed sizes.
 */
#include "demopictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace server::demo {

namespace {

// Saves the image in the given format into a byte array grown by QBuffer. The result of save is
// not checked, so an unsupported format name returns whatever was written, possibly an empty
// array.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray png(const QImage &image)
{
    return encoded(image, "PNG");
}

// A 3x5 pixel font for stock codes: the generator runs without a GUI application, so without
// fonts. Bit 14 is the top-left pixel, rows top to bottom.
struct Glyph
{
    // Upper-case Latin-1 character the entry draws; lookups compare against this exactly.
    char character;
    // Fifteen bits, three per row for five rows; bit (14 - row * 3 - column) sets the pixel at
    // that row and column.
    unsigned short bits;
};

const Glyph glyphs[] = {
    {'0', 0b111101101101111},
    {'1', 0b010110010010111},
    {'2', 0b111001111100111},
    {'3', 0b111001111001111},
    {'4', 0b101101111001001},
    {'5', 0b111100111001111},
    {'6', 0b111100111101111},
    {'7', 0b111001001001001},
    {'8', 0b111101111101111},
    {'9', 0b111101111001111},
    {'A', 0b010101111101101},
    {'B', 0b110101110101110},
    {'C', 0b011100100100011},
    {'D', 0b110101101101110},
    {'E', 0b111100110100111},
    {'F', 0b111100110100100},
    {'G', 0b011100101101011},
    {'H', 0b101101111101101},
    {'I', 0b111010010010111},
    {'J', 0b001001001101010},
    {'K', 0b101101110101101},
    {'L', 0b100100100100111},
    {'M', 0b101111111101101},
    {'N', 0b110101101101101},
    {'O', 0b010101101101010},
    {'P', 0b110101110100100},
    {'Q', 0b010101101110011},
    {'R', 0b110101110101101},
    {'S', 0b011100010001110},
    {'T', 0b111010010010010},
    {'U', 0b101101101101111},
    {'V', 0b101101101101010},
    {'W', 0b101101111111101},
    {'X', 0b101101010101101},
    {'Y', 0b101101010010010},
    {'Z', 0b111001010100111},
    {'-', 0b000000111000000},
    {'.', 0b000000000000010},
    {'/', 0b001001010100100},
};

// Upper-cases before the lookup, so lower-case letters use the capital glyphs. Any character not
// in the table, including characters outside Latin-1, gets 0 and leaves a blank cell that still
// takes its width.
unsigned short glyphBits(QChar c)
{
    const char wanted = c.toUpper().toLatin1();
    for (const Glyph &glyph : glyphs) {
        if (glyph.character == wanted)
            return glyph.bits;
    }
    return 0;
}

// Draws `text` centred in `area` with square pixels as large as fit.
void drawPixelText(QPainter &painter, const QRectF &area, const QString &text)
{
    // Empty text returns early; otherwise cells would be -1 and give a negative pixel size.
    if (text.isEmpty())
        return;
    // Each glyph takes three columns plus one column of spacing, with no spacing after the last:
    // "AB-12" needs 5 * 4 - 1 = 19 cells.
    const qreal cells = text.size() * 4 - 1;
    // Pixel size fits the text into both width and height, but never below 1, so very long text
    // spills past the area. For 19 cells in a 120x80 area, min(120 / 19, 80 / 5) gives about 6.3.
    const qreal pixel = std::max<qreal>(1.0, std::min(area.width() / cells, area.height() / 5));
    // Starts half the text width left of the centre so the text is centred horizontally; y does
    // the same for the five rows.
    qreal x = area.center().x() - cells * pixel / 2;
    const qreal y = area.center().y() - 5 * pixel / 2;
    for (const QChar c : text) {
        const unsigned short bits = glyphBits(c);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Tests the bit of this row and column: row 1, column 2 reads bit 14 - 3 - 2 = 9.
                if (bits & (1u << (14 - row * 3 - column)))
                    painter.fillRect(QRectF(x + column * pixel, y + row * pixel, pixel, pixel),
                                     painter.pen().color());
            }
        }
        // Moves on by four pixels, three for the glyph and one for the gap.
        x += 4 * pixel;
    }
}

QImage canvas()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    // The off-white background is painted again later as the brush for hubs and holes, so they
    // look cut out.
    image.fill(QColor(247, 245, 241));
    return image;
}

} // namespace

std::vector<QByteArray> demoPictures()
{
    std::vector<QByteArray> pictures;
    const QColor colours[] = {QColor(27, 136, 201), QColor(200, 60, 40),  QColor(60, 150, 70),
                              QColor(90, 90, 90),   QColor(230, 160, 30), QColor(120, 70, 160)};
    // Six icons, but the shape comes from kind % 3, so kinds 0 and 3 are discs, 1 and 4 filters,
    // and 2 and 5 gears, each pair in different colours.
    for (int kind = 0; kind < 6; ++kind) {
        QImage image = canvas();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colours[kind].darker(150), 3));
        painter.setBrush(colours[kind]);
        switch (kind % 3) {
        case 0: // a disc with a hub
            painter.drawEllipse(QPointF(48, 48), 40, 40);
            painter.setBrush(QColor(247, 245, 241));
            painter.drawEllipse(QPointF(48, 48), 12, 12);
            break;
        case 1: // a filter cylinder
            painter.drawRoundedRect(QRectF(24, 12, 48, 72), 10, 10);
            painter.setPen(QPen(colours[kind].lighter(150), 2));
            // Ridge lines at y = 22, 30, ... 78, eight in all, inside the 12 to 84 body.
            for (int y = 22; y < 80; y += 8)
                painter.drawLine(QPointF(28, y), QPointF(68, y));
            break;
        default: { // a gear
            // Each tooth is drawn in a frame rotated about the centre; save and restore reset the
            // transform so the rotations do not add up.
            for (int tooth = 0; tooth < 8; ++tooth) {
                painter.save();
                painter.translate(48, 48);
                painter.rotate(tooth * 45);
                // Teeth reach from 44 to 28 from the centre, and the body of radius 30 drawn after
                // them covers their inner ends.
                painter.drawRect(QRectF(-7, -44, 14, 16));
                painter.restore();
            }
            painter.drawEllipse(QPointF(48, 48), 30, 30);
            painter.setBrush(QColor(247, 245, 241));
            painter.drawEllipse(QPointF(48, 48), 9, 9);
            break;
        }
        }
        painter.end();
        pictures.push_back(png(image));
    }
    return pictures;
}

QByteArray demoProductPicture(const QString &stockCode, int kind, const char *format)
{
    static const QColor colours[] = {QColor(27, 136, 201), QColor(200, 60, 40),
                                     QColor(60, 150, 70), QColor(230, 160, 30)};
    // Casting to size_t before the modulo keeps the index in range even for negative kinds:
    // size_t(-1) % 4 is 3.
    const QColor colour = colours[size_t(kind) % std::size(colours)];
    // The format is RGB32, so there is no alpha channel. The image is encoded in the format the
    // caller asks for.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour.lighter(170));
    QPainter painter(&image);
    painter.setPen(QPen(colour.darker(150), 4));
    painter.setBrush(colour);
    painter.drawRect(QRectF(12, 12, 136, 96));
    painter.setPen(Qt::white);
    // The stock code is drawn in white inside the framed 136x96 rectangle, with an 8-pixel margin.
    drawPixelText(painter, QRectF(20, 20, 120, 80), stockCode);
    painter.end();
    return encoded(image, format);
}

QByteArray demoPosAnnouncement()
{
    QImage image(640, 200, QImage::Format_ARGB32);
    // The image is not filled first, because the gradient fillRect below covers every pixel.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, image.height());
    background.setColorAt(0, QColor(27, 136, 201));
    background.setColorAt(1, QColor(66, 157, 210));
    painter.fillRect(image.rect(), background);
    // A payment card: no text, the generator runs without fonts.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 237, 191));
    painter.drawRoundedRect(QRectF(220, 30, 200, 130), 14, 14);
    painter.setBrush(QColor(56, 48, 29));
    painter.drawRect(QRectF(220, 55, 200, 26));
    painter.setBrush(QColor(255, 186, 82));
    painter.drawRoundedRect(QRectF(240, 100, 40, 30), 5, 5);
    painter.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 4; ++i)
        painter.drawRect(QRectF(300 + i * 28, 140, 22, 6));
    painter.end();
    return png(image);
}

namespace {

// The motif of a promotion picture: a brake disc, a filter or a gear in the square `box`.
void drawMotif(QPainter &painter, const QRectF &box, int kind, const QColor &colour)
{
    const QPointF c = box.center();
    // r is half the shorter side, so the motif always fits a non-square box. The stroke width
    // grows with r but stays at least 1.5.
    const qreal r = std::min(box.width(), box.height()) / 2;
    painter.setPen(QPen(colour.darker(160), std::max<qreal>(1.5, r / 14)));
    painter.setBrush(colour.lighter(130));
    switch (kind % 3) {
    case 0:
        painter.drawEllipse(c, r, r);
        painter.setBrush(colour.darker(120));
        painter.drawEllipse(c, r * 0.32, r * 0.32);
        break;
    case 1:
        painter.drawRoundedRect(QRectF(c.x() - r * 0.55, c.y() - r, r * 1.1, r * 2), r / 5,
                                r / 5);
        // Ridges run from 0.75 r above the centre to just under 0.8 r below it, in steps of r / 4,
        // which gives seven lines.
        for (qreal y = c.y() - r * 0.75; y < c.y() + r * 0.8; y += r / 4)
            painter.drawLine(QPointF(c.x() - r * 0.45, y), QPointF(c.x() + r * 0.45, y));
        break;
    default:
        for (int tooth = 0; tooth < 8; ++tooth) {
            painter.save();
            painter.translate(c);
            painter.rotate(tooth * 45);
            // As in the icons, teeth reach from r to 0.6 r, and the body of 0.7 r drawn next hides
            // their inner ends.
            painter.drawRect(QRectF(-r * 0.16, -r, r * 0.32, r * 0.4));
            painter.restore();
        }
        painter.drawEllipse(c, r * 0.7, r * 0.7);
        painter.setBrush(colour.darker(120));
        painter.drawEllipse(c, r * 0.22, r * 0.22);
        break;
    }
}

} // namespace

QByteArray demoBanner(int width, int height, int kind, const QString &text)
{
    static const QColor colours[] = {QColor(27, 136, 201), QColor(200, 60, 40),
                                     QColor(60, 150, 70),  QColor(230, 140, 30),
                                     QColor(120, 70, 160), QColor(40, 120, 130)};
    // Six colours chosen by kind modulo six. The motif shape still follows kind % 3 inside
    // drawMotif.
    const QColor colour = colours[size_t(kind) % std::size(colours)];
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, colour.darker(130));
    background.setColorAt(1, colour.lighter(120));
    painter.fillRect(image.rect(), background);
    // Diagonal stripes for depth.
    painter.setPen(QPen(QColor(255, 255, 255, 28), height / 6.0));
    // Stripes start at x = -height so the leftmost diagonal also covers the lower left corner.
    // They repeat every half height.
    for (int x = -height; x < width; x += height / 2)
        painter.drawLine(QPointF(x, height), QPointF(x + height, 0));
    // For an 800x200 banner: pad is 24, the motif square is 152 wide at the left, and the text
    // area starts at x = 200, 576 wide and 152 tall.
    const qreal pad = height * 0.12;
    const QRectF motif(pad, pad, height - 2 * pad, height - 2 * pad);
    drawMotif(painter, motif, kind, QColor(255, 237, 191));
    painter.setPen(Qt::white);
    drawPixelText(painter, QRectF(height, pad, width - height - pad, height - 2 * pad), text);
    // The border width grows with the height but is at least 2: 200 / 30 gives 6.
    painter.setPen(QPen(QColor(255, 186, 82), std::max(2, height / 30)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1, 1, width - 2, height - 2));
    painter.end();
    // Banners are returned as JPG bytes, unlike the PNG icons.
    return encoded(image, "JPG");
}

QByteArray demoMessagePicture()
{
    QImage image(420, 300, QImage::Format_ARGB32);
    image.fill(QColor(247, 245, 241));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, 90);
    band.setColorAt(0, QColor(27, 136, 201));
    band.setColorAt(1, QColor(66, 157, 210));
    painter.fillRect(QRectF(0, 0, 420, 90), band);
    painter.setPen(Qt::white);
    // The title is plain ASCII because glyphBits has no entry for non-Latin-1 letters.
    drawPixelText(painter, QRectF(20, 20, 380, 50), QStringLiteral("YENI SEZON"));
    // Motif kinds 0 and 2 give a disc on the left and a gear on the right.
    drawMotif(painter, QRectF(40, 120, 140, 140), 0, QColor(200, 60, 40));
    drawMotif(painter, QRectF(240, 120, 140, 140), 2, QColor(60, 150, 70));
    painter.end();
    return png(image);
}

// Returns SVG markup as bytes, not an encoded raster image like the other functions.
QByteArray demoLogoSvg()
{
    // A white "K" on a blue shield: drawn with paths only, so it needs no font.
    return QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\" width=\"100\" "
        "height=\"100\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" "
        "y2=\"1\"><stop offset=\"0\" stop-color=\"#2E8FD0\"/><stop offset=\"1\" "
        "stop-color=\"#14507A\"/></linearGradient></defs>"
        "<path d=\"M50 4 L92 18 V52 C92 74 74 90 50 97 C26 90 8 74 8 52 V18 Z\" "
        "fill=\"url(#g)\" stroke=\"#0D3A5A\" stroke-width=\"3\"/>"
        "<path d=\"M32 24 H44 V46 L62 24 H76 L55 49 L78 78 H63 L47 57 L44 61 V78 H32 Z\" "
        "fill=\"#FFFFFF\"/>"
        "<path d=\"M20 84 H80\" stroke=\"#FFBA52\" stroke-width=\"4\"/></svg>");
}

} // namespace server::demo
