/*
 * Draws the main window's tab controls as a proxy over a base style. Only the north-facing tab
 * shape, the tab label colour, the tab-widget frame and the tab-bar base line are changed; every
 * other element, and any tab whose option is not a tab option, goes to the base style unchanged.
 * The selected tab's gradient comes from setSelectedColors, which requests no repaint, so new
 * colours show at the next paint of the tab bars.
 */
#include "shellstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionTab>

namespace {
const QColor border(0xC4, 0xC4, 0xC4);
const QColor tabText(0x38, 0x30, 0x1D);
} // namespace

ShellStyle::ShellStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void ShellStyle::setSelectedColors(const QColor &start, const QColor &stop)
{
    m_selectedStart = start;
    m_selectedStop = stop;
}

QSize ShellStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                   const QSize &size, const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Every tab grows by 12 px in width and 4 px in height over what the base style asks for,
    // giving room for the rounded outline.
    if (type == CT_TabBarTab)
        result += QSize(12, 4);
    return result;
}

void ShellStyle::drawControl(ControlElement element, const QStyleOption *option,
                             QPainter *painter, const QWidget *widget) const
{
    if (element == CE_TabBarTabShape) {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        // Tabs on other sides of the page would need a mirrored path, so they keep the base
        // style's look.
        if (!tab || tab->shape != QTabBar::RoundedNorth) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const bool selected = tab->state & State_Selected;
        const bool hover = tab->state & State_MouseOver;
        // Unselected tabs start 2 px lower, so the selected tab stands 2 px taller; it also
        // reaches 1 px further down. The right edge is pulled in 2.5 px, leaving a small gap
        // between neighbouring tabs.
        QRectF r = QRectF(tab->rect).adjusted(0.5, selected ? 0.5 : 2.5, -2.5, selected ? 1 : 0);
        QPainterPath path;
        const qreal radius = 4;
        // The path is left open at the bottom: fillPath closes it for the fill, but drawPath draws
        // no bottom edge, so the tab opens onto its page.
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + radius);
        path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
        path.lineTo(r.right() - radius, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        path.lineTo(r.bottomRight());
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        if (selected) {
            gradient.setColorAt(0, m_selectedStart);
            gradient.setColorAt(1, m_selectedStop);
        } else if (hover) {
            gradient.setColorAt(0, QColor(0xFF, 0xFB, 0xF0));
            gradient.setColorAt(1, QColor(0xFF, 0xEC, 0xC4));
        } else {
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(1, QColor(0xE3, 0xE3, 0xE3));
        }
        // save and restore keep the antialiasing and pen from carrying over into what the base
        // style draws next with the same painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(path, gradient);
        painter->setPen(selected ? m_selectedStop.darker(140) : border);
        painter->drawPath(path);
        painter->restore();
        return;
    }
    if (element == CE_TabBarTabLabel) {
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            // The option is copied because it is const; setting both palette roles makes the label
            // use tabText whichever role the base style reads for tab text.
            QStyleOptionTab copy(*tab);
            copy.palette.setColor(QPalette::WindowText, tabText);
            copy.palette.setColor(QPalette::ButtonText, tabText);
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ShellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameTabWidget) {
        painter->save();
        painter->fillRect(option->rect, Qt::white);
        painter->setPen(border);
        // Shrinking by one pixel keeps the right and bottom lines inside the rectangle instead of
        // one pixel beyond it.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    if (element == PE_FrameTabBarBase)
        return; // the page's frame draws the line under the tabs
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
