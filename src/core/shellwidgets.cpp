/*
 * Custom-painted pieces of the main window shell: a gradient bar, gradient tool buttons,
 * status-bar panels and placeholder pages, plus a cached icon loader that all of them share.
 * Buttons and panels take their colours through setColors, which repaints at once. A ShellPage
 * paints a faded icon and its caption only while it has no child widget, and repaints whenever
 * children come or go, so the placeholder disappears as soon as content is built into it.
 */
#include "shellwidgets.h"

#include "platform/ui/lazyicon.h"

#include <QChildEvent>
#include <QEnterEvent>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>

namespace {
// Moves each channel the given fraction of the way to white; for example, red 0.6 with 0.45 gives
// 0.6 + 0.4 × 0.45 = 0.78.
QColor lighter(const QColor &color, double towardsWhite)
{
    return QColor::fromRgbF(color.redF() + (1 - color.redF()) * towardsWhite,
                            color.greenF() + (1 - color.greenF()) * towardsWhite,
                            color.blueF() + (1 - color.blueF()) * towardsWhite);
}

constexpr int buttonIconSize = 32;
constexpr int buttonMinWidth = 70;
} // namespace

QIcon shellIcon(const QString &name)
{
    // Each picture is read once; the window uses some of them many times.
    static QHash<QString, QIcon> cache;
    // The cache is keyed by name, lives for the whole process and is never emptied; icons come
    // from the resource path :/shell/icons/<name>.svg.
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    const QIcon icon = lazyFileIcon(QStringLiteral(":/shell/icons/%1.svg").arg(name));
    cache.insert(name, icon);
    return icon;
}

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientPanel::setColors(const QColor &start, const QColor &stop)
{
    m_start = start;
    m_stop = stop;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_stop);
    painter.fillRect(rect(), gradient);
    // A darker line on the bottom row and a lighter line on the top row, 35 % towards white, give
    // the bar an edge.
    painter.setPen(m_stop.darker(135));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    painter.setPen(lighter(m_start, 0.35));
    painter.drawLine(0, 0, width(), 0);
}

GradientToolButton::GradientToolButton(QWidget *parent)
    : QToolButton(parent)
    , m_start(255, 237, 191)
    , m_stop(255, 186, 82)
{
    setAutoRaise(true);
    setIconSize(QSize(buttonIconSize, buttonIconSize));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void GradientToolButton::setColors(const QColor &start, const QColor &stop, const QColor &text)
{
    m_start = start;
    m_stop = stop;
    m_text = text;
    update();
}

// The height always leaves room for two caption lines, so one-line and two-line buttons line up:
// with a 16 px line and a 32 px icon, 8 + 32 + 4 + 32 + 6 = 82. The width is the widest line plus
// 18, never under 70 px.
QSize GradientToolButton::sizeHint() const
{
    const QFontMetrics fm(font());
    int textWidth = 0;
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        textWidth = qMax(textWidth, fm.horizontalAdvance(line));
    const int width = qMax(buttonMinWidth, textWidth + 18);
    const int height = 8 + iconSize().height() + 4 + 2 * fm.height() + 6;
    return QSize(width, height);
}

void GradientToolButton::enterEvent(QEnterEvent *event)
{
    // m_hover is only read by paintEvent to light the button while the pointer is over it.
    m_hover = true;
    update();
    QToolButton::enterEvent(event);
}

void GradientToolButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QToolButton::leaveEvent(event);
}

void GradientToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool pressed = isDown();
    // A button that is not lit gets no background at all, only its icon and text.
    const bool lit = isChecked() || pressed || (m_hover && isEnabled());
    if (lit) {
        QColor top = m_start;
        QColor bottom = m_stop;
        // Hover alone shows the colours 45 % towards white; checked or pressed shows them at full
        // strength.
        if (!isChecked() && !pressed) {
            top = lighter(m_start, 0.45);
            bottom = lighter(m_stop, 0.45);
        }
        // Swapping the ends puts the darker colour at the top, so the button looks pushed in.
        if (pressed)
            std::swap(top, bottom);
        QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        QPainterPath path;
        path.addRoundedRect(frame, 5, 5);
        painter.fillPath(path, gradient);
        painter.setPen(QPen(m_stop.darker(isChecked() ? 150 : 125), 1));
        painter.drawPath(path);
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
        painter.drawLine(frame.topLeft() + QPointF(5, 1), frame.topRight() + QPointF(-5, 1));
    }

    const QSize iconSz = iconSize();
    // The icon is centred horizontally, 7 px below the top, matching the 8 px top margin that
    // sizeHint counts.
    const QRect iconRect(QPoint((width() - iconSz.width()) / 2, 7), iconSz);
    icon().paint(&painter, iconRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);

    const QStringList lines = text().split(QLatin1Char('\n'));
    const QFontMetrics fm(font());
    // One-line captions sit in the middle of the two-line space.
    const int textTop = iconRect.bottom() + 4 + (2 - qMin<int>(2, lines.size())) * fm.height() / 2;
    painter.setFont(font());
    // A disabled button gets grey text here, next to the disabled icon mode above.
    painter.setPen(isEnabled() ? m_text : QColor(90, 90, 90));
    for (int i = 0; i < lines.size(); ++i) {
        const QRect lineRect(0, textTop + i * fm.height(), width(), fm.height());
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter, lines.at(i));
    }
}

StatusPanel::StatusPanel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setContentsMargins(6, 2, 8, 2);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0x38, 0x30, 0x1D));
    setPalette(pal);
}

void StatusPanel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    // A grey line with a white line beside it, drawn after the label's own painting, forms the
    // sunken separator at the panel's right edge, 3 px short of the top and bottom.
    const int x = width() - 2;
    painter.setPen(QColor(0xB0, 0xB0, 0xB0));
    painter.drawLine(x, 3, x, height() - 4);
    painter.setPen(Qt::white);
    painter.drawLine(x + 1, 3, x + 1, height() - 4);
}

ShellPage::ShellPage(const QString &iconName, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_iconName(iconName)
    , m_caption(caption)
{
    // The caption is also kept as the dynamic property "caption", where QObject::property can read
    // it.
    setProperty("caption", caption);
}

bool ShellPage::isEmpty() const
{
    // Only direct child widgets count; other child objects and deeper descendants do not make the
    // page non-empty.
    return !findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void ShellPage::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // The placeholder depends on isEmpty, so adding or removing a child must repaint to show or
    // hide it.
    if (event->added() || event->removed())
        update();
}

void ShellPage::paintEvent(QPaintEvent *)
{
    if (!isEmpty())
        return;
    constexpr int pictureSize = 96;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    const QFontMetrics fm(titleFont);
    const int blockHeight = pictureSize + 8 + fm.height();
    // A little above the middle, as the eye expects.
    const int top = qMax(0, (height() - blockHeight) * 2 / 5);

    // A faded picture: the page is there, its content is not (yet).
    painter.setOpacity(0.28);
    shellIcon(m_iconName).paint(&painter, QRect((width() - pictureSize) / 2, top, pictureSize,
                                                pictureSize));
    painter.setOpacity(1.0);
    painter.setFont(titleFont);
    painter.setPen(QColor(0xA9, 0xB4, 0xBE));
    painter.drawText(QRect(0, top + pictureSize + 8, width(), fm.height()), Qt::AlignCenter,
                     m_caption);
}
