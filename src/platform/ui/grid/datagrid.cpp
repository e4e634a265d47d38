/*
 * A QTableView over a GridModel (its own one until setGridModel() is called) that adds stored
 * column widths, a footer and a new-record strip drawn over the bottom of the rows, record editing
 * from the keyboard, incremental search, Excel export and copy through a context menu, and
 * master-detail filtering. Model signals are collected in m_modelConnections, so a model swap can
 * cut them all at once. m_userResizing separates the user's header drags from width changes made
 * by code, so that only the first are stored. m_placingOverlays keeps the overlay placing from
 * re-entering itself through the geometry changes it causes.
 */
#include "datagrid.h"

#include "columnwidthstore.h"
#include "griddelegate.h"
#include "gridfooter.h"
#include "gridmodel.h"
#include "gridnewrecordrow.h"
#include "gridrecordwriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

namespace {
// One exporter shared by all grids, used by any grid that has none of its own.
DataGrid::Exporter &defaultExporter()
{
    static DataGrid::Exporter exporter;
    return exporter;
}

constexpr int rowPadding = 6;
} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
{
    auto *delegate = new GridDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &GridDelegate::ellipsisClicked, this, &DataGrid::ellipsisClicked);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // A click on an already selected cell or the platform edit key opens an editor; typing alone
    // does not, which leaves printable keys to the incremental search.
    setEditTriggers(SelectedClicked | EditKeyPressed);
    setShowGrid(false); // the delegate draws the lines, the same under every style
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(8);

    QHeaderView *header = horizontalHeader();
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The header viewport's mouse presses and releases mark when a width change comes from the
    // user.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { storeUserWidth(column, width); });
    // The new-record row follows the rows as they scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_newRecordRow && !m_placingOverlays)
            placeOverlays();
    });
    setSortingEnabled(true);

    m_menu = new QMenu(this);
    m_exportAction = m_menu->addAction(QStringLiteral("Excel'e Aktar"));
    m_exportAction->setObjectName(QStringLiteral("actExcelAktar"));
    connect(m_exportAction, &QAction::triggered, this, &DataGrid::exportToExcel);
    m_copyAction = m_menu->addAction(QStringLiteral("Kopyala"));
    m_copyAction->setObjectName(QStringLiteral("actKopyala"));
    m_copyAction->setShortcut(QKeySequence::Copy);
    // The copy shortcut works only while the grid itself has the focus.
    m_copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(m_copyAction, &QAction::triggered, this, &DataGrid::copyCurrentCell);
    addAction(m_copyAction);

    m_ownModel = new GridModel(this);
    setGridModel(m_ownModel);
}

DataGrid::~DataGrid() = default;

void DataGrid::setGridModel(GridModel *model)
{
    // The old model's connections are cut first, so its signals no longer reach this grid.
    for (const QMetaObject::Connection &connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    m_model = model;
    setModel(model);
    // Connected after setModel(), so the currentRowChanged connection goes to the new model's
    // selection model.
    connectModel();
    applyColumns();
    if (m_footer)
        m_footer->invalidate();
    updateTruncationNotice();
}

void DataGrid::connectModel()
{
    m_modelConnections << connect(m_model, &GridModel::columnsChanged, this,
                                  &DataGrid::applyColumns);
    m_modelConnections << connect(m_model, &GridModel::columnVisibilityChanged, this,
                                  &DataGrid::applyColumnVisibility);
    auto refreshFooter = [this] {
        if (m_footer)
            m_footer->invalidate();
    };
    m_modelConnections << connect(m_model, &QAbstractItemModel::modelReset, this, refreshFooter);
    m_modelConnections << connect(m_model, &QAbstractItemModel::modelReset, this,
                                  &DataGrid::updateTruncationNotice);
    m_modelConnections << connect(m_model, &QAbstractItemModel::dataChanged, this, refreshFooter);
    m_modelConnections << connect(m_model, &QAbstractItemModel::rowsInserted, this, refreshFooter);
    m_modelConnections << connect(m_model, &QAbstractItemModel::rowsRemoved, this, refreshFooter);
    m_modelConnections << connect(m_model, &QAbstractItemModel::modelReset, this,
                                  &DataGrid::showDetailOfCurrentRow);
    m_modelConnections << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                                  &DataGrid::showDetailOfCurrentRow);
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
}

void DataGrid::setResultSet(const db::ResultSet &result)
{
    m_model->setResultSet(result);
}

void DataGrid::setColors(const GridColors &colors)
{
    m_model->setColors(colors);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, colors.activeRow);
    colours.setColor(QPalette::HighlightedText, colors.activeText);
    colours.setColor(QPalette::Base, colors.firstRow);
    colours.setColor(QPalette::Text, colors.text);
    setPalette(colours);
}

void DataGrid::setColumnVisible(const QString &name, bool visible)
{
    const int column = m_model->columnIndex(name);
    if (column >= 0)
        m_model->setColumnVisible(column, visible);
}

QList<int> DataGrid::columnsInViewOrder(bool visibleOnly) const
{
    QList<int> columns;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column >= 0 && (!visibleOnly || !isColumnHidden(column)))
            columns.append(column);
    }
    return columns;
}

int DataGrid::currentDataRow() const
{
    const QModelIndex current = currentIndex();
    // Translates the view row into the model's data row; -1 with no current cell.
    return current.isValid() ? m_model->dataRow(current.row()) : -1;
}

void DataGrid::setHeaderHeight(int height)
{
    horizontalHeader()->setFixedHeight(height);
}

void DataGrid::setMinimumRowHeight(int height)
{
    m_minimumRowHeight = height;
    applyRowHeight();
}

// --- Columns ---------------------------------------------------------------------------

void DataGrid::applyColumns()
{
    // Widths set from the column specs must not be stored as the user's, so the flag is cleared
    // for the loop and put back afterwards.
    const bool resizing = m_userResizing;
    m_userResizing = false;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const GridColumn &spec = m_model->column(column);
        setColumnHidden(column, !spec.visible);
        setColumnWidth(column, spec.width);
    }
    m_userResizing = resizing;
    // Stored widths then override the spec widths.
    restoreColumnWidths();
    applyRowHeight();
}

void DataGrid::applyColumnVisibility(int column, bool visible)
{
    const int width = columnWidth(column);
    setColumnHidden(column, !visible);
    // A column that comes back with no width gets the width from its spec.
    if (visible && width == 0)
        setColumnWidth(column, m_model->column(column).width);
    applyRowHeight();
}

void DataGrid::applyRowHeight()
{
    // The tallest of text height plus padding, the delegate's icon plus 4, the minimum height, and
    // each visible picture column's picture height plus 4; e.g. a 14-pixel font gives 20, a
    // minimum of 24 gives 24, and a visible 32-pixel picture gives 36.
    int height = qMax(fontMetrics().height() + rowPadding, GridDelegate::iconSize + 4);
    height = qMax(height, m_minimumRowHeight);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const GridColumn &spec = m_model->column(column);
        if (spec.kind == ColumnKind::Picture && !isColumnHidden(column))
            height = qMax(height, spec.pictureSize.height() + 4);
    }
    verticalHeader()->setDefaultSectionSize(height);
}

bool DataGrid::isFocusable(int column) const
{
    // Column indexes outside the model count as focusable.
    return column < 0 || column >= m_model->columnCount() || m_model->column(column).focusable;
}

// --- Widths ----------------------------------------------------------------------------

void DataGrid::setColumnWidthStore(ColumnWidthStore *store)
{
    m_widthStore = store;
    restoreColumnWidths();
}

void DataGrid::restoreColumnWidths()
{
    // Without a store or an objectName there is no key to read under.
    if (!m_widthStore || objectName().isEmpty())
        return;
    const bool resizing = m_userResizing;
    m_userResizing = false;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int width = m_widthStore->columnWidth(objectName(), m_model->column(column).name);
        // Hidden columns and columns with no stored width (0) keep what applyColumns() gave them.
        if (width > 0 && !isColumnHidden(column))
            setColumnWidth(column, width);
    }
    m_userResizing = resizing;
}

void DataGrid::saveColumnWidths() const
{
    if (!m_widthStore || objectName().isEmpty())
        return;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!isColumnHidden(column)) {
            m_widthStore->setColumnWidth(objectName(), m_model->column(column).name,
                                         columnWidth(column));
        }
    }
}

void DataGrid::storeUserWidth(int column, int width)
{
    // Only drags made between a press and a release on the header are stored; zero widths, as
    // hiding gives, are skipped.
    if (!m_userResizing || !m_widthStore || width <= 0 || objectName().isEmpty())
        return;
    m_widthStore->setColumnWidth(objectName(), m_model->column(column).name, width);
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        // Widths change by the user's hand only between a press and a release on the header.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            m_userResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_userResizing = false;
    }
    return QTableView::eventFilter(watched, event);
}

// --- Footer ----------------------------------------------------------------------------

void DataGrid::setFooterItems(const QList<FooterItem> &items)
{
    // An empty item list with no footer yet creates nothing.
    if (items.isEmpty() && !m_footer)
        return;
    if (!m_footer)
        m_footer = new GridFooter(this);
    m_footer->setItems(items);
    showFooter();
}

void DataGrid::updateTruncationNotice()
{
    // The footer is created only when a result is cut short; an existing footer loses its notice
    // once the result is whole.
    const bool truncated = m_model && m_model->resultTruncated();
    if (!truncated && !m_footer)
        return;
    if (!m_footer)
        m_footer = new GridFooter(this);
    // Turkish grouping, e.g. 10000 rows are shown as "10.000".
    const QString rows = QLocale(QLocale::Turkish).toString(m_model->dataRowCount());
    m_footer->setNotice(truncated ? QStringLiteral("İlk %1 satır listelendi, aramanızı daraltınız.")
                                        .arg(rows)
                                  : QString());
    showFooter();
}

void DataGrid::showFooter()
{
    // Per-pixel scrolling is switched on only when the footer has something to show.
    const bool wanted = !m_footer->items().isEmpty() || !m_footer->notice().isEmpty();
    // Scrolled by the item, a table puts its last row at the very bottom, under the footer.
    if (wanted)
        setVerticalScrollMode(ScrollPerPixel);
    m_footer->setVisible(wanted);
    updateGeometries();
}

int DataGrid::footerHeight() const
{
    // 0 without a footer or when it is hidden.
    return m_footer && !m_footer->isHidden() ? m_footer->sizeHint().height() : 0;
}

int DataGrid::bottomReserve() const
{
    // The strip takes one row's default height on top of the footer.
    return footerHeight() + (m_newRecordRow ? verticalHeader()->defaultSectionSize() : 0);
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Overlays are placed only when something reserves space, and not again while a placement is
    // under way.
    if (bottomReserve() > 0 && !m_placingOverlays)
        placeOverlays();
}

// The footer lies over the bottom of the rows' area and the new-record row right under the
// last row, or over the bottom above the footer when the rows fill the area; the vertical
// scroll range grows so that the last row can still be scrolled above them.
void DataGrid::placeOverlays()
{
    m_placingOverlays = true;
    const int footer = footerHeight();
    const int reserve = bottomReserve();
    // Setting the scroll range can change the viewport's geometry, so placing runs again with the
    // new area, at most three passes. Example: an area of 400 with a 20-pixel footer and a
    // 20-pixel strip reserves 40; 250 pixels of rows put the strip at 250 (under the last row) and
    // need no extra range, while 1000 pixels put it at 360 and need a range of 640.
    for (int pass = 0; pass < 3; ++pass) {
        const QRect area = viewport()->geometry();
        if (footer > 0) {
            m_footer->setGeometry(area.x(), area.bottom() + 1 - footer, area.width(), footer);
            m_footer->raise();
        }
        if (m_newRecordRow) {
            const int height = reserve - footer;
            // The bottom of the last row in viewport terms, moved up as the view scrolls.
            const int rowsEnd = area.y() + verticalHeader()->length() - verticalOffset();
            const int top = qMin(rowsEnd, area.bottom() + 1 - reserve);
            m_newRecordRow->setGeometry(area.x(), qMax(area.y(), top), area.width(), height);
            m_newRecordRow->raise();
        }
        // The range that lets the last row scroll fully above the overlays.
        const int wanted = qMax(0, verticalHeader()->length() - (area.height() - reserve));
        if (verticalScrollBar()->maximum() >= wanted)
            break;
        verticalScrollBar()->setRange(0, wanted);
    }
    m_placingOverlays = false;
}

void DataGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    const int height = bottomReserve();
    if (height == 0 || !index.isValid())
        return;
    // How far the cell reaches under the overlays: with a viewport of 400, a reserve of 40 and a
    // cell bottom of 379, hidden is 20, and the view scrolls by 20 only if the cell's top then
    // stays in view.
    const int hidden = visualRect(index).bottom() + 1 - (viewport()->height() - height);
    if (hidden > 0 && visualRect(index).top() - hidden >= 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + hidden);
}

// --- Keys, focus and menu --------------------------------------------------------------

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    const bool writable = m_model->recordWriter() != nullptr;
    // Record keys work only with a record writer and while no cell editor is open: Escape cancels
    // a pending edit, Insert adds a record, Ctrl+Delete deletes one.
    if (writable && state() != EditingState) {
        if (event->key() == Qt::Key_Escape && m_model->isEditing()) {
            cancelEdit();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            insertRecord();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
            deleteRecord();
            event->accept();
            return;
        }
    }
    // While searching, Escape and Backspace first act on the search text; they only fall through
    // when it is empty.
    if (m_incrementalSearch && state() != EditingState) {
        if (event->key() == Qt::Key_Escape && !m_searchText.isEmpty()) {
            m_searchText.clear();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace && !m_searchText.isEmpty()) {
            m_searchText.chop(1);
            event->accept();
            return;
        }
        const QString typed = event->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            searchIncrementally(typed)) {
            event->accept();
            return;
        }
    }
    // Enter never goes on to QTableView while browsing; it is consumed even when there is no
    // current cell, and enterPressed is sent only when there is one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        if (currentIndex().isValid())
            emit enterPressed(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if ((cursorAction != MoveLeft && cursorAction != MoveRight) || !current.isValid())
        return QTableView::moveCursor(cursorAction, modifiers);
    // Columns that cannot take the focus are stepped over.
    const QList<int> order = columnsInViewOrder(true);
    // Right means +1 in left-to-right layouts and -1 in right-to-left ones, and Left the reverse.
    const int step = (cursorAction == MoveRight) != (layoutDirection() == Qt::RightToLeft) ? 1 : -1;
    for (int at = int(order.indexOf(current.column())) + step; at >= 0 && at < order.size();
         at += step) {
        if (isFocusable(order.at(at)))
            return m_model->index(current.row(), order.at(at));
    }
    // With no focusable column in that direction the cursor stays where it is.
    return current;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Any move not made by the search itself starts a new search text.
    if (!m_searching)
        m_searchText.clear();
    // Leaving the record being edited writes it (with what its open editor holds); a refused
    // record keeps the focus in its row.
    if (previous.isValid() && (!current.isValid() || current.row() != previous.row()))
        closeEditorOf(previous, true);
    const int editing = m_model->editRow();
    if (editing >= 0 && previous.isValid() && previous.row() == editing &&
        (!current.isValid() || current.row() != editing) && !m_model->post()) {
        const int row = m_model->editRow();
        if (row >= 0) {
            // The current index goes back to the refused record's row, and
            // QTableView::currentChanged is skipped for the attempted move.
            selectionModel()->setCurrentIndex(m_model->index(row, previous.column()),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
            return;
        }
    }
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || isFocusable(current.column()))
        return;
    // A click on a column that cannot take the focus leaves the focus in a neighbour.
    const QList<int> order = columnsInViewOrder(true);
    const int at = int(order.indexOf(current.column()));
    // Neighbours are tried nearest first, left before right at each distance.
    for (int step = 1; step < order.size(); ++step) {
        for (int candidate : {at - step, at + step}) {
            if (candidate >= 0 && candidate < order.size() && isFocusable(order.at(candidate))) {
                selectionModel()->setCurrentIndex(
                    m_model->index(current.row(), order.at(candidate)),
                    QItemSelectionModel::NoUpdate);
                return;
            }
        }
    }
}

void DataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click first makes the cell under the pointer current, so the menu's actions apply to
    // it.
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (index.isValid())
        setCurrentIndex(index);
    m_exportAction->setEnabled(m_exporter || defaultExporter());
    m_copyAction->setEnabled(currentIndex().isValid());
    // A menu whose entries are all hidden does not open.
    const QList<QAction *> entries = m_menu->actions();
    // With no visible entry the event is ignored and goes on to the parent.
    if (std::none_of(entries.cbegin(), entries.cend(),
                     [](const QAction *entry) { return entry->isVisible(); })) {
        event->ignore();
        return;
    }
    m_menu->popup(event->globalPos());
    event->accept();
}

void DataGrid::setExporter(Exporter exporter)
{
    m_exporter = std::move(exporter);
}

void DataGrid::setDefaultExporter(Exporter exporter)
{
    defaultExporter() = std::move(exporter);
}

void DataGrid::exportToExcel()
{
    // The grid's own exporter takes precedence over the shared default; with neither set nothing
    // happens.
    if (m_exporter)
        m_exporter(this);
    else if (defaultExporter())
        defaultExporter()(this);
}

void DataGrid::copyCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    QString text = m_model->displayText(current.row(), current.column());
    // An empty display text falls back to the raw value, except byte arrays, which are not copied
    // as text.
    if (text.isEmpty()) {
        const QVariant value = m_model->cellValue(current.row(), current.column());
        if (value.typeId() != QMetaType::QByteArray)
            text = value.toString();
    }
    QGuiApplication::clipboard()->setText(text);
}

// --- Editing ---------------------------------------------------------------------------

void DataGrid::setNewRecordRow(const QString &text)
{
    // An empty text removes the strip; otherwise it is created once and then only relabelled.
    if (text.isEmpty()) {
        delete m_newRecordRow;
        m_newRecordRow = nullptr;
    } else if (!m_newRecordRow) {
        m_newRecordRow = new GridNewRecordRow(this, text);
        m_newRecordRow->show();
    } else {
        m_newRecordRow->setText(text);
    }
    // Scrolled by the item, a table puts its last row at the very bottom, under the strip.
    setVerticalScrollMode(ScrollPerPixel);
    updateGeometries();
}

void DataGrid::closeEditorOf(const QModelIndex &index, bool keep)
{
    QWidget *editor = index.isValid() ? indexWidget(index) : nullptr;
    if (!editor)
        return;
    // keep writes the editor's content into the model before closing; otherwise the editor is
    // closed and its content is dropped.
    if (keep)
        commitData(editor);
    closeEditor(editor,
                keep ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

bool DataGrid::insertRecord()
{
    // A pending cell edit is committed before the new record is added.
    closeEditorOf(currentIndex(), true);
    const int row = m_model->insertRecord();
    if (row < 0)
        return false;
    int column = -1;
    // The first visible, editable column in view order gets the cursor and an editor. If there is
    // none, the first visible column gets only the cursor (value(0) gives 0 when no column is
    // visible).
    for (int candidate : columnsInViewOrder(true)) {
        if (m_model->flags(m_model->index(row, candidate)) & Qt::ItemIsEditable) {
            column = candidate;
            break;
        }
    }
    const QModelIndex index =
        m_model->index(row, column >= 0 ? column : columnsInViewOrder(true).value(0));
    setCurrentIndex(index);
    scrollTo(index);
    if (column >= 0)
        edit(index);
    return true;
}

bool DataGrid::deleteRecord()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    // The open editor is discarded, since its record is going away.
    closeEditorOf(current, false);
    const int column = current.column();
    const int row = current.row();
    if (!m_model->deleteRecord(row))
        return false;
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), column));
    return true;
}

void DataGrid::cancelEdit()
{
    // The editor is discarded before the model reverts, so it cannot write its content back.
    closeEditorOf(currentIndex(), false);
    m_model->cancel();
}

bool DataGrid::setCellValue(const QModelIndex &index, const QVariant &value)
{
    // An open editor is closed without committing, so its content cannot overwrite the value set
    // here.
    closeEditorOf(index, false);
    return m_model->setData(index, value, Qt::EditRole);
}

void DataGrid::setIncrementalSearch(bool on)
{
    m_incrementalSearch = on;
    m_searchText.clear();
}

// The first row from the current one whose text in the current column begins with what has
// been typed; a character that would find nothing is not kept.
bool DataGrid::searchIncrementally(const QString &typed)
{
    const QModelIndex current = currentIndex();
    // Searching only happens on non-editable cells, so typing into an editable cell is left to the
    // editor.
    if (!current.isValid() || (m_model->flags(current) & Qt::ItemIsEditable))
        return false;
    const QString wanted = m_searchText + typed;
    const QLocale turkish(QLocale::Turkish);
    // Both sides are upper-cased with Turkish rules, so "i" matches "İ" and "ı" matches "I".
    const QString folded = turkish.toUpper(wanted);
    const int count = m_model->rowCount();
    for (int step = 0; step < count; ++step) {
        // The scan starts at the current row and wraps round, so every row is checked once.
        const int row = (current.row() + step) % count;
        if (turkish.toUpper(m_model->displayText(row, current.column())).startsWith(folded)) {
            m_searchText = wanted;
            m_searching = true;
            setCurrentIndex(m_model->index(row, current.column()));
            m_searching = false;
            return true;
        }
    }
    return true; // the character is swallowed, the search text stays
}

// --- Master and detail -----------------------------------------------------------------

void DataGrid::setDetailGrid(DataGrid *detail, const QString &masterField,
                             const QString &detailField, const QString &caption)
{
    m_detailGrid = detail;
    m_model->setDetail(detail ? detail->gridModel() : nullptr, masterField, detailField, caption);
    showDetailOfCurrentRow();
}

void DataGrid::showDetailOfCurrentRow()
{
    if (!m_detailGrid)
        return;
    const QModelIndex current = currentIndex();
    const QList<int> rows = current.isValid() ? m_model->detailRows(current.row()) : QList<int>();
    // The detail grid shows only the rows whose data row the master model lists for the current
    // row; with no current row the set is empty and no detail row is shown.
    const QSet<int> wanted(rows.cbegin(), rows.cend());
    m_detailGrid->gridModel()->setRowFilter(
        [wanted](const GridRow &row) { return wanted.contains(row.dataRow()); });
}
