/*
 * A clickable strip widget, parented to its DataGrid, that paints its text and adds a record when
 * left-clicked. The text also serves as the tooltip, and setText repaints; where the strip sits is
 * set by other code.
 */
#include "gridnewrecordrow.h"

#include "datagrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor stripBackground(0xF4, 0xF8, 0xFC);
const QColor stripLine(0xB8, 0xC8, 0xD8);
const QColor stripText(0x70, 0x70, 0x70);
constexpr int margin = 6;
} // namespace

GridNewRecordRow::GridNewRecordRow(DataGrid *grid, const QString &text)
    : QWidget(grid)
    , m_grid(grid)
    , m_text(text)
{
    setObjectName(QStringLiteral("newRecordRow"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(text);
}

void GridNewRecordRow::setText(const QString &text)
{
    m_text = text;
    setToolTip(text);
    update();
}

void GridNewRecordRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Background first, then a line on the top and bottom edges, then the text in an italic copy
    // of the widget font, inset by margin on both sides.
    painter.fillRect(rect(), stripBackground);
    painter.setPen(stripLine);
    painter.drawLine(0, 0, width(), 0);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    QFont italic = font();
    italic.setItalic(true);
    painter.setFont(italic);
    painter.setPen(stripText);
    painter.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     m_text);
}

void GridNewRecordRow::mousePressEvent(QMouseEvent *event)
{
    // Other mouse buttons get the default handling.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // Focus moves to the grid before the record is added.
    m_grid->setFocus();
    m_grid->insertRecord();
}
