/*
 * Draws a one-line text that a timer moves leftwards across a fixed-height strip. setText resets
 * the offset to the strip's width, start runs the timer only when there is text, and each timeout
 * calls advance, which shifts the offset and wraps it back to the right edge once the whole text
 * has passed the left edge. paintEvent draws the text at the current offset, so the offset is the
 * only state shared between moving and painting.
 */
#include "marqueestatus.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTimer>

namespace {

QFont narrowFont()
{
    // The first choice; the lines below keep it only when the font database lists it.
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPixelSize(21);
    font.setBold(true);
    font.setStretch(QFont::SemiCondensed);
    // Without the face, a condensed sans serif of the system stands in.
    font.setStyleHint(QFont::SansSerif);
    if (!QFontDatabase::families().contains(QStringLiteral("Arial Narrow"))) {
        // Fallback faces are tried in this order and the first installed one wins; when none is
        // found the family stays "Arial Narrow" and the style hint decides the face.
        for (const char *family : {"Liberation Sans Narrow", "DejaVu Sans Condensed",
                                   "Nimbus Sans Narrow"}) {
            if (QFontDatabase::families().contains(QLatin1String(family))) {
                font.setFamily(QLatin1String(family));
                break;
            }
        }
    }
    return font;
}

} // namespace

MarqueeStatus::MarqueeStatus(QWidget *parent)
    : QWidget(parent)
{
    setFont(narrowFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(24, 28, 34));
    pal.setColor(QPalette::WindowText, QColor(255, 214, 0));
    setPalette(pal);
    setFixedHeight(30);
    m_timer = new QTimer(this);
    m_timer->setInterval(m_delay);
    connect(m_timer, &QTimer::timeout, this, &MarqueeStatus::advance);
}

void MarqueeStatus::setText(const QString &text)
{
    m_text = text;
    // Starts the text just beyond the right edge, so it enters from the right on the next
    // movement.
    m_offset = width();
    update();
}

void MarqueeStatus::setScrollDelay(int milliseconds)
{
    // A delay of 0 or less resets to defaultDelay instead of keeping the earlier value.
    m_delay = milliseconds > 0 ? milliseconds : defaultDelay;
    m_timer->setInterval(m_delay);
}

void MarqueeStatus::start()
{
    // With empty text the timer is not started, so isScrolling stays false.
    if (!m_text.isEmpty())
        m_timer->start();
}

void MarqueeStatus::stop()
{
    m_timer->stop();
}

bool MarqueeStatus::isScrolling() const
{
    return m_timer->isActive();
}

void MarqueeStatus::advance()
{
    m_offset -= step;
    // Wraps only once the text is fully off the left edge: on a 400-pixel strip with a 120-pixel
    // text the offset falls from 400 to -122 after 261 movements (about 13 s at 50 ms) and is
    // reset to 400.
    if (m_offset < -fontMetrics().horizontalAdvance(m_text))
        m_offset = width();
    update();
}

QSize MarqueeStatus::sizeHint() const
{
    return QSize(400, 30);
}

void MarqueeStatus::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    // The box is the text's own width plus 4 pixels, so a text wider than the strip is not cut at
    // the widget's width.
    const QRect area(m_offset, 0, fontMetrics().horizontalAdvance(m_text) + 4, height());
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_text);
}
