/*
 * Paints one strip picture, or a slightly darker fill when there is none, and passes on left
 * double clicks only while the box is enabled.
 */
#include "bannerresmi.h"

#include <QMouseEvent>
#include <QPainter>

TBannerResmi::TBannerResmi(QWidget *parent)
    : QWidget(parent)
{
    setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    setCursor(Qt::PointingHandCursor);
}

void TBannerResmi::setImage(const QImage &image)
{
    // Copies of the same QImage share a cache key, so handing over the same picture again causes
    // no repaint.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    update();
}

void TBannerResmi::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::Window).darker(104));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

void TBannerResmi::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled())
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
