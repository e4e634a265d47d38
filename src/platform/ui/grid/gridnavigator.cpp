/*
 * Builds a bar of tool buttons for a DataGrid and keeps them in step with it. The constructor
 * creates only the buttons named in the flags, in a fixed left-to-right order, and sends each
 * click to trigger. trigger moves the grid's current index, calls the grid or its GridModel for
 * editing, or opens the filter dialog. updateButtons recomputes every shown button's enabled state
 * from the row count, the current row, the model's editing state and whether the model has a
 * record writer. It runs after every trigger and on the grid's current-row change and the model's
 * reset, insert, remove, layout and edit-state signals; the bookmark is held as a data row and
 * dropped whenever the model resets or loses rows.
 */
#include "gridnavigator.h"

#include "datagrid.h"
#include "gridmodel.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLocale>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Side in pixels of every glyph pixmap and of the buttons' icon size; the glyph coordinates below
// assume this 16-pixel square.
constexpr int iconSide = 16;
const QColor glyphColour(0x2F, 0x4F, 0x7F);

// A filled arrowhead 5 pixels wide spanning y 4 to 12 with its left edge at x: pointing right, its
// tip is at (x + 5, 8); pointing left, at (x, 8).
QPolygonF triangle(qreal x, bool right)
{
    const qreal w = 5;
    return right ? QPolygonF({QPointF(x, 4), QPointF(x + w, 8), QPointF(x, 12)})
                 : QPolygonF({QPointF(x + w, 4), QPointF(x, 8), QPointF(x + w, 12)});
}

// The glyphs of the buttons, drawn so that they look the same on every machine.
QIcon glyph(GridNavigator::Button kind)
{
    QPixmap pixmap(iconSide, iconSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Default pen and fill for most glyphs; cases that need another pen or no fill change them
    // before drawing.
    p.setPen(QPen(glyphColour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(glyphColour);
    using B = GridNavigator::Button;
    switch (kind) {
    case B::First:
        p.drawLine(QPointF(4, 4), QPointF(4, 12));
        p.drawPolygon(triangle(6, false));
        break;
    case B::PriorPage:
        p.drawPolygon(triangle(3, false));
        p.drawPolygon(triangle(8, false));
        break;
    case B::Prior:
        p.drawPolygon(triangle(5.5, false));
        break;
    case B::Next:
        p.drawPolygon(triangle(5.5, true));
        break;
    case B::NextPage:
        p.drawPolygon(triangle(3, true));
        p.drawPolygon(triangle(8, true));
        break;
    case B::Last:
        p.drawPolygon(triangle(5, true));
        p.drawLine(QPointF(12, 4), QPointF(12, 12));
        break;
    case B::Insert:
        p.setPen(QPen(glyphColour, 2.2));
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case B::Delete:
        p.setPen(QPen(glyphColour, 2.2));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case B::Edit:
        p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(8, 5), QPointF(13, 11)}));
        break;
    case B::Post:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x1E, 0x8C, 0x3C), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        break;
    case B::Cancel:
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case B::Refresh: {
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at 30 degrees and runs 280, leaving
        // an 80-degree gap on the right, with the arrowhead drawn near the arc's start.
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 280 * 16);
        p.setBrush(glyphColour);
        p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(14, 5), QPointF(10, 7)}));
        break;
    }
    case B::SaveBookmark:
    case B::GotoBookmark: {
        QPainterPath mark;
        mark.moveTo(4, 2);
        mark.lineTo(12, 2);
        mark.lineTo(12, 14);
        mark.lineTo(8, 10);
        mark.lineTo(4, 14);
        mark.closeSubpath();
        // Both bookmark buttons share one outline: SaveBookmark draws it hollow, GotoBookmark
        // filled with the default brush.
        if (kind == B::SaveBookmark)
            p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        break;
    }
    case B::Filter:
        p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(14, 3), QPointF(9, 8.5), QPointF(9, 13),
                                 QPointF(7, 14), QPointF(7, 8.5)}));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

GridNavigator::GridNavigator(DataGrid *grid, Buttons buttons, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_shown(buttons)
{
    setObjectName(QStringLiteral("navigator"));
    // The layout must exist before the addButton calls, which add through layout(); the order of
    // the calls below is the order on screen.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(1);
    addButton(First, "btnNavIlk", QStringLiteral("İlk kayıt"));
    addButton(PriorPage, "btnNavOncekiSayfa", QStringLiteral("Önceki sayfa"));
    addButton(Prior, "btnNavOnceki", QStringLiteral("Önceki kayıt"));
    addButton(Next, "btnNavSonraki", QStringLiteral("Sonraki kayıt"));
    addButton(NextPage, "btnNavSonrakiSayfa", QStringLiteral("Sonraki sayfa"));
    addButton(Last, "btnNavSon", QStringLiteral("Son kayıt"));
    addButton(Insert, "btnNavEkle", QStringLiteral("Kayıt ekle"));
    addButton(Delete, "btnNavSil", QStringLiteral("Kayıt sil"));
    addButton(Edit, "btnNavDuzenle", QStringLiteral("Kaydı düzenle"));
    addButton(Post, "btnNavKaydet", QStringLiteral("Kaydet"));
    addButton(Cancel, "btnNavVazgec", QStringLiteral("Vazgeç"));
    addButton(Refresh, "btnNavYenile", QStringLiteral("Yenile"));
    addButton(SaveBookmark, "btnNavIsaretle", QStringLiteral("Yer işareti koy"));
    addButton(GotoBookmark, "btnNavIsaret", QStringLiteral("Yer işaretine git"));
    addButton(Filter, "btnNavFiltre", QStringLiteral("Filtre"));
    // Null when Filter is not shown; the checkable state shows whether a filter is in force
    // (setFilterText sets it).
    if (QToolButton *filter = m_buttons.value(Filter))
        filter->setCheckable(true);
    // The stretch keeps the buttons packed at the left.
    layout->addStretch(1);

    GridModel *model = grid->gridModel();
    auto update = [this] {
        updateButtons();
    };
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, update);
    // A reset drops the bookmark, and setRowFilter resets the model, so applying or clearing a
    // filter forgets the bookmark too.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_bookmark = -1;
        updateButtons();
    });
    // Insertions only refresh the buttons; the bookmark is kept.
    connect(model, &QAbstractItemModel::rowsInserted, this, update);
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        // Rows after a removed one move up: a bookmark cannot tell which it was.
        m_bookmark = -1;
        updateButtons();
    });
    connect(model, &QAbstractItemModel::layoutChanged, this, update);
    connect(model, &GridModel::editStateChanged, this, update);
    // Sets the starting enabled states before any signal arrives.
    updateButtons();
}

void GridNavigator::addButton(Button kind, const char *name, const QString &hint)
{
    // Unshown kinds get no widget, so m_buttons holds only shown buttons and every lookup in it
    // may return null.
    if (!m_shown.testFlag(kind))
        return;
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(glyph(kind));
    button->setIconSize(QSize(iconSide, iconSide));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // NoFocus keeps keyboard focus in the grid when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    m_buttons.insert(kind, button);
    // kind is captured by value, so each button triggers its own action.
    connect(button, &QToolButton::clicked, this, [this, kind] { trigger(kind); });
}

// How far a page move jumps: whole default-height rows that fit the viewport, less one, at least
// one. A 400-pixel viewport with 25-pixel rows gives 400 / 25 - 1 = 15; a 40-pixel viewport gives
// 0, raised to 1. The qMax on the row height avoids a division by zero.
int GridNavigator::pageRows() const
{
    const int rowHeight = qMax(1, m_grid->verticalHeader()->defaultSectionSize());
    return qMax(1, m_grid->viewport()->height() / rowHeight - 1);
}

// Clamps the target into the shown rows, so PriorPage from row 3 lands on 0 and Next with no
// current row (-1 + 1) on 0. The column stays the current one, or with no current index it is the
// first entry of columnsInViewOrder(true), 0 if that list is empty. An empty model ignores the
// move.
void GridNavigator::moveTo(int row)
{
    GridModel *model = m_grid->gridModel();
    if (model->rowCount() == 0)
        return;
    row = qBound(0, row, model->rowCount() - 1);
    const QModelIndex current = m_grid->currentIndex();
    const int column =
        current.isValid() ? current.column() : m_grid->columnsInViewOrder(true).value(0, 0);
    m_grid->setCurrentIndex(model->index(row, column));
}

void GridNavigator::trigger(Button kind)
{
    GridModel *model = m_grid->gridModel();
    // -1 when the grid has no current index; the move cases rely on moveTo's clamping for it.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    switch (kind) {
    case First:
        moveTo(0);
        break;
    case PriorPage:
        moveTo(row - pageRows());
        break;
    case Prior:
        moveTo(row - 1);
        break;
    case Next:
        moveTo(row + 1);
        break;
    case NextPage:
        moveTo(row + pageRows());
        break;
    case Last:
        moveTo(model->rowCount() - 1);
        break;
    case Insert:
        m_grid->insertRecord();
        break;
    case Delete:
        m_grid->deleteRecord();
        break;
    case Edit:
        // Edit opens the current row in the model directly; Insert, Delete and Cancel go through
        // the grid instead.
        if (row >= 0)
            model->beginEdit(row);
        break;
    case Post:
        model->post();
        break;
    case Cancel:
        m_grid->cancelEdit();
        break;
    case Refresh:
        // The reload is requested only when post() returns true; otherwise nothing is emitted.
        if (model->post())
            emit refreshRequested();
        break;
    case SaveBookmark:
        if (row >= 0)
            m_bookmark = model->dataRow(row);
        break;
    case GotoBookmark:
        // rowOf gives the shown place of the data row; a negative result leaves the current row as
        // it is.
        if (m_bookmark >= 0 && model->rowOf(m_bookmark) >= 0)
            moveTo(model->rowOf(m_bookmark));
        break;
    case Filter: {
        bool ok = false;
        // The dialog starts with the current filter text; cancelling it (ok false) leaves the
        // filter unchanged.
        const QString text =
            QInputDialog::getText(this, QStringLiteral("Filtre"),
                                  QStringLiteral("Satırlarda aranacak metin:"), QLineEdit::Normal,
                                  m_filter, &ok);
        if (ok)
            setFilterText(text);
        break;
    }
    }
    // Refreshes the states even when the action raised no model signal, such as saving a bookmark.
    updateButtons();
}

void GridNavigator::setFilterText(const QString &text)
{
    // Trimmed first, so text of only spaces clears the filter just like empty text.
    m_filter = text.trimmed();
    GridModel *model = m_grid->gridModel();
    if (m_filter.isEmpty()) {
        // An empty RowFilter removes filtering; rebuildOrder then shows every row.
        model->setRowFilter({});
    } else {
        // Both the wanted text and each cell are upper-cased under Turkish rules, so dotted and
        // dotless i compare as Turkish writes them: "izmir" finds "İZMİR".
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        const QString wanted = turkish.toUpper(m_filter);
        // The lambda copies the locale and the upper-cased text, so it outlives this call; it
        // keeps a row when any visible column's cell text contains the text.
        model->setRowFilter([turkish, wanted](const GridRow &row) {
            const GridModel &m = row.model();
            for (int column = 0; column < m.columnCount(); ++column) {
                if (m.column(column).visible &&
                    turkish.toUpper(m.dataCellText(row.dataRow(), column)).contains(wanted))
                    return true;
            }
            return false;
        });
    }
    if (QToolButton *filter = m_buttons.value(Filter))
        filter->setChecked(!m_filter.isEmpty());
    updateButtons();
}

void GridNavigator::updateButtons()
{
    const GridModel *model = m_grid->gridModel();
    const int count = model->rowCount();
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    const bool editing = model->isEditing();
    const bool writable = model->recordWriter() != nullptr;
    const auto enable = [this](Button kind, bool on) {
        if (QToolButton *b = m_buttons.value(kind))
            b->setEnabled(on);
    };
    // back is on whenever there are rows and the current row is not the first, including with no
    // current row, where a move lands on row 0; forward works the same against the last row.
    const bool back = count > 0 && row != 0;
    const bool forward = count > 0 && row != count - 1;
    enable(First, back);
    enable(PriorPage, back);
    enable(Prior, back);
    enable(Next, forward);
    enable(NextPage, forward);
    enable(Last, forward);
    // Editing buttons need a record writer; Delete and Edit also need a current row, and Post and
    // Cancel only a record in editing.
    enable(Insert, writable);
    enable(Delete, writable && row >= 0);
    enable(Edit, writable && row >= 0 && !editing);
    enable(Post, editing);
    enable(Cancel, editing);
    enable(Refresh, true);
    enable(SaveBookmark, row >= 0);
    // Off when the bookmarked data row is not among the shown rows.
    enable(GotoBookmark, m_bookmark >= 0 && model->rowOf(m_bookmark) >= 0);
}
