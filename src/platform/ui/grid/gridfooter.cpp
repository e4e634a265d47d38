/*
 * Paints a summary row under a DataGrid and holds a red notice label at its left end. setItems
 * stores the footer items and invalidate marks their texts stale; texts() recomputes them from the
 * grid's model only when asked, and paintEvent asks on every paint. Each item is drawn inside its
 * column's header section, so a change to section size, order or horizontal scroll only needs a
 * repaint. Items that name no known column are joined and drawn at the right end.
 */
#include "gridfooter.h"

#include "datagrid.h"
#include "gridmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace {
// Top and bottom colours of the background gradient, and the one-pixel line drawn along the
// footer's top edge.
const QColor footerTop(0xF7, 0xF7, 0xF7);
const QColor footerBottom(0xE4, 0xE4, 0xE4);
const QColor footerLine(0xB8, 0xB8, 0xB8);
// Inner padding in pixels on each side of the text; sizeHint also uses it above and below.
constexpr int margin = 4;
} // namespace

GridFooter::GridFooter(DataGrid *grid)
    : QWidget(grid)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("footer"));
    QHeaderView *header = grid->horizontalHeader();
    // Section geometry is read again in paintEvent, so these changes only need a repaint, not new
    // texts.
    auto repaint = [this] {
        update();
    };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblSatirSiniri"));
    QFont bold = m_notice->font();
    bold.setBold(true);
    m_notice->setFont(bold);
    m_notice->setStyleSheet(QStringLiteral("QLabel { color: #B00000; background: transparent; }"));
    // Starts hidden; setNotice shows it only for non-empty text.
    m_notice->hide();
}

void GridFooter::setNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

QString GridFooter::notice() const
{
    // A hidden label keeps its old text, so visibility, not the text, decides whether there is a
    // notice.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void GridFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label spans the width inside the margins and starts below the one-pixel top line.
    m_notice->setGeometry(margin, 1, width() - 2 * margin, height() - 1);
}

void GridFooter::setItems(const QList<FooterItem> &items)
{
    m_items = items;
    invalidate();
}

void GridFooter::invalidate()
{
    m_valid = false;
    update();
}

QStringList GridFooter::texts() const
{
    // m_texts and m_valid are mutable so this const getter can fill the cache; it stays valid
    // until setItems or invalidate clears the flag.
    if (!m_valid) {
        m_texts.clear();
        const GridModel *model = m_grid->gridModel();
        for (const FooterItem &item : m_items)
            m_texts.append(footerText(*model, item));
        m_valid = true;
    }
    return m_texts;
}

QSize GridFooter::sizeHint() const
{
    // Height is one text line, padding above and below, and the top line: a 16-pixel font gives 16
    // + 8 + 1 = 25.
    return QSize(100, fontMetrics().height() + 2 * margin + 1);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, footerTop);
    fill.setColorAt(1, footerBottom);
    painter.fillRect(rect(), fill);
    painter.setPen(footerLine);
    painter.drawLine(0, 0, width(), 0);

    const QStringList values = texts();
    const GridModel *model = m_grid->gridModel();
    const QHeaderView *header = m_grid->horizontalHeader();
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(model->colors().text);
    // Metrics of the bold font, because elision must measure the text as it is drawn.
    const QFontMetrics metrics(bold);

    QStringList loose;
    for (int i = 0; i < m_items.size(); ++i) {
        const int column = model->columnIndex(m_items.at(i).column);
        // Items with no column name, or a name the model doesn't have, are gathered and drawn
        // together at the right end.
        if (column < 0 || m_items.at(i).column.isEmpty()) {
            loose.append(values.at(i));
            continue;
        }
        // An item under a hidden column is not drawn at all.
        if (header->isSectionHidden(column))
            continue;
        // sectionViewportPosition already reflects horizontal scroll and moved sections, so the
        // text stays under its column.
        const QRect cell(header->sectionViewportPosition(column) + margin, 1,
                         header->sectionSize(column) - 2 * margin, height() - 1);
        const Qt::Alignment alignment = model->column(column).isNumeric()
                                            ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(cell, int(alignment),
                         metrics.elidedText(values.at(i), Qt::ElideRight, cell.width()));
    }
    // Loose items are right-aligned across the whole footer, joined with four spaces.
    if (!loose.isEmpty()) {
        painter.drawText(rect().adjusted(margin, 1, -margin, 0),
                         int(Qt::AlignRight | Qt::AlignVCenter),
                         loose.join(QStringLiteral("    ")));
    }
}
