#include "demopictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace server::demo {

namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage canvas()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(QColor(247, 245, 241));
    return image;
}

} // namespace

std::vector<QByteArray> demoPictures()
{
    std::vector<QByteArray> pictures;
    const QColor colours[] = {QColor(27, 136, 201), QColor(200, 60, 40),  QColor(60, 150, 70),
                              QColor(90, 90, 90),   QColor(230, 160, 30), QColor(120, 70, 160)};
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
            for (int y = 22; y < 80; y += 8)
                painter.drawLine(QPointF(28, y), QPointF(68, y));
            break;
        default: { // a gear
            for (int tooth = 0; tooth < 8; ++tooth) {
                painter.save();
                painter.translate(48, 48);
                painter.rotate(tooth * 45);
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

QByteArray demoPosAnnouncement()
{
    QImage image(640, 200, QImage::Format_ARGB32);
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

} // namespace server::demo
