/*
 * Builds the record-editing window: a fixed-width button column on the left and the content panel
 * on the right, over an EditableQuery whose model drives everything else. Each change of the
 * model's records or edit state goes through setCurrentRow() or updateButtons(), which recompute
 * the buttons from state() and emit stateChanged only when the state really changes. m_currentRow
 * is the one record the buttons, fieldValue() and setFieldValue() work on, and an optional grid is
 * kept in step with it in both directions. An application-wide event filter turns Enter into a
 * focus move within this window.
 */
#include "baseform.h"

#include "grid/datagrid.h"
#include "grid/editablequery.h"
#include "grid/gridmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int buttonColumnWidth = 64;
constexpr int buttonHeight = 60;

// Keys Enter does its own work in: multi-line texts and grids (where it ends a cell edit).
bool keepsEnter(QWidget *widget)
{
    // Walks up the parents, so an editor inside a grid's cell or a child of a text box also counts
    // as keeping Enter.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QPlainTextEdit *>(w)) {
            return true;
        }
    }
    return false;
}

} // namespace

TBaseForm::TBaseForm(db::Connection &connection, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_connection(connection)
{
    setObjectName(QStringLiteral("BaseForm"));
    // The window deletes itself when closed, so callers must not keep its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    // The query must exist before the model signals are connected and before the first
    // updateButtons() call at the end of the constructor.
    m_qryKayit = new EditableQuery(connection, this);
    m_qryKayit->setObjectName(QStringLiteral("qryKayit"));

    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("pnlIslemler"));
    column->setFixedWidth(buttonColumnWidth);
    column->setAutoFillBackground(true);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(2, 2, 2, 2);
    columnLayout->setSpacing(2);
    auto *header = new QLabel(QStringLiteral("İşlemler"), column);
    header->setObjectName(QStringLiteral("lblIslemler"));
    header->setAlignment(Qt::AlignCenter);
    columnLayout->addWidget(header);

    m_btnKayitEkle = addButton(QStringLiteral("btnKayitEkle"), QStringLiteral("Kayıt Ekle"));
    m_btnKayitSil = addButton(QStringLiteral("btnKayitSil"), QStringLiteral("Kayıt Sil"));
    m_btnKaydet = addButton(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    m_btnVazgec = addButton(QStringLiteral("btnVazgec"), QStringLiteral("Vazgeç"));
    for (QPushButton *button : {m_btnKayitEkle, m_btnKayitSil, m_btnKaydet, m_btnVazgec})
        columnLayout->addWidget(button);
    // The stretch takes the spare height, so the buttons stay packed under the header.
    columnLayout->addStretch(1);
    connect(m_btnKayitEkle, &QPushButton::clicked, this, &TBaseForm::kayitEkle);
    connect(m_btnKayitSil, &QPushButton::clicked, this, &TBaseForm::kayitSil);
    connect(m_btnKaydet, &QPushButton::clicked, this, &TBaseForm::kaydet);
    connect(m_btnVazgec, &QPushButton::clicked, this, &TBaseForm::vazgec);

    m_pnlBase = new QWidget(this);
    m_pnlBase->setObjectName(QStringLiteral("pnlBase"));
    auto *baseLayout = new QVBoxLayout(m_pnlBase);
    baseLayout->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(column);
    // Stretch factor 1 gives all the spare width to the content panel; the button column keeps its
    // fixed width.
    layout->addWidget(m_pnlBase, 1);

    // Every change of the records may change what the buttons allow.
    GridModel *model = m_qryKayit->model();
    // After a reset (open or reread), the first record becomes current, or none (-1) when the set
    // is empty.
    connect(model, &QAbstractItemModel::modelReset, this,
            [this] { setCurrentRow(m_qryKayit->model()->rowCount() > 0 ? 0 : -1); });
    connect(model, &QAbstractItemModel::rowsInserted, this, &TBaseForm::updateButtons);
    // The current row is clamped to the rows left, e.g. current 4 and one row removed from 5
    // leaves min(4, 3) = 3; an empty set gives min(4, -1) = -1.
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this] { setCurrentRow(qMin(m_currentRow, m_qryKayit->model()->rowCount() - 1)); });
    connect(model, &GridModel::editStateChanged, this, &TBaseForm::updateButtons);

    // The filter sees key presses of every widget in the application; eventFilter() limits its
    // effect to this window.
    qApp->installEventFilter(this);
    // With the query still closed the state is Inactive, so all four buttons start disabled. No
    // stateChanged is sent, because m_lastState is already Inactive.
    updateButtons();
}

QPushButton *TBaseForm::addButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setFixedHeight(buttonHeight);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background-color: #4a4a4a; border: 1px solid #2e2e2e; }"
        "QPushButton:hover { background-color: #5c5c5c; }"
        "QPushButton:disabled { color: #9a9a9a; background-color: #6a6a6a; }"));
    return button;
}

// A null grid only clears the pointer; the one shown before stays in the panel.
void TBaseForm::setGrid(DataGrid *grid)
{
    m_grid = grid;
    if (!grid)
        return;
    grid->setParent(m_pnlBase);
    m_pnlBase->layout()->addWidget(grid);
    grid->setGridModel(m_qryKayit->model());
    // The equality check ends the round trip: setCurrentRow() moves the grid's current index,
    // which fires this same signal again.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                const int row = current.isValid() ? current.row() : -1;
                if (row != m_currentRow)
                    setCurrentRow(row);
            });
    // Puts the form's current row into the new grid's selection.
    setCurrentRow(m_currentRow);
}

void TBaseForm::openKayit()
{
    // Reopens with the parameters the query already holds; a throw leaves the buttons as they
    // were.
    m_qryKayit->open(m_qryKayit->params());
    updateButtons();
}

void TBaseForm::closeKayit()
{
    m_qryKayit->close();
    // A closed query has no rows, so no record is current, and the buttons turn Inactive.
    m_currentRow = -1;
    updateButtons();
}

bool TBaseForm::isOpen() const
{
    return m_qryKayit->isOpen();
}

TBaseForm::DataState TBaseForm::state() const
{
    if (!m_qryKayit->isOpen())
        return DataState::Inactive;
    // Browse and any other edit state fall through to DataState::Browse.
    switch (m_qryKayit->model()->editState()) {
    case GridModel::EditState::Edit:
        return DataState::Edit;
    case GridModel::EditState::Insert:
        return DataState::Insert;
    case GridModel::EditState::Browse:
        break;
    }
    return DataState::Browse;
}

void TBaseForm::setCurrentRow(int row)
{
    const GridModel *model = m_qryKayit->model();
    const int previous = m_currentRow;
    // Any row outside the model becomes -1, e.g. row 5 with 3 rows or row -7.
    m_currentRow = (row >= 0 && row < model->rowCount()) ? row : -1;
    // Syncing the grid fires its currentRowChanged, which the lambda in setGrid() ignores because
    // the row already matches.
    if (m_grid && m_grid->selectionModel()) {
        const QModelIndex index = m_currentRow >= 0 ? model->index(m_currentRow, 0) : QModelIndex();
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
    // The buttons are refreshed on every call, but currentRowChanged is emitted only when the row
    // really moves.
    updateButtons();
    if (m_currentRow != previous)
        emit currentRowChanged(m_currentRow);
}

QVariant TBaseForm::fieldValue(const QString &field) const
{
    return m_currentRow >= 0 ? m_qryKayit->model()->value(m_currentRow, field) : QVariant();
}

bool TBaseForm::setFieldValue(const QString &field, const QVariant &value)
{
    if (!isOpen())
        return false;
    // With no current record, typing into a field starts a new one. If kayitEkle() refuses (not
    // browsing, or the model inserts nothing), the value is dropped and false is returned.
    if (m_currentRow < 0) {
        kayitEkle();
        if (m_currentRow < 0)
            return false;
    }
    return m_qryKayit->model()->editValue(m_currentRow, field, value);
}

void TBaseForm::kayitEkle()
{
    // Adding is allowed only while browsing, so an unsaved edit is never left behind silently.
    if (state() != DataState::Browse)
        return;
    const int row = m_qryKayit->model()->insertRecord();
    if (row < 0)
        return;
    // The new row becomes current before the grid takes the focus, so the grid shows it selected.
    setCurrentRow(row);
    if (m_grid)
        m_grid->setFocus();
}

void TBaseForm::kayitSil()
{
    // Nothing happens while editing or with no current record. The rowsRemoved connection then
    // moves the current row.
    if (state() != DataState::Browse || m_currentRow < 0)
        return;
    if (m_qryKayit->model()->deleteRecord(m_currentRow))
        emit silindi();
}

void TBaseForm::kaydet()
{
    if (state() != DataState::Edit && state() != DataState::Insert)
        return;
    // The row is read before post(), so the row made current afterwards is the one that was being
    // edited.
    const int row = m_qryKayit->model()->editRow();
    // A refused post leaves the record in its edit state and sends no kaydedildi.
    if (!m_qryKayit->model()->post())
        return;
    setCurrentRow(row);
    emit kaydedildi();
}

void TBaseForm::vazgec()
{
    if (state() != DataState::Edit && state() != DataState::Insert)
        return;
    // The current row is saved before cancel(), then clamped to the rows left after it, e.g. row 5
    // with 5 rows remaining gives min(5, 4) = 4.
    const int row = m_currentRow;
    m_qryKayit->model()->cancel();
    setCurrentRow(qMin(row, m_qryKayit->model()->rowCount() - 1));
    emit vazgecildi();
}

void TBaseForm::updateButtons()
{
    const DataState current = state();
    const bool editing = current == DataState::Edit || current == DataState::Insert;
    const bool browsing = current == DataState::Browse;
    // Adding and deleting are possible only while browsing, and saving or cancelling only while
    // editing; Inactive disables all four.
    m_btnKayitEkle->setEnabled(browsing);
    m_btnKayitSil->setEnabled(browsing);
    m_btnKaydet->setEnabled(editing);
    m_btnVazgec->setEnabled(editing);
    // Compared with the last state sent, so repeated calls send stateChanged only once per change.
    if (current != m_lastState) {
        m_lastState = current;
        emit stateChanged(current);
    }
}

bool TBaseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Plain Enter or keypad Enter with no other modifier, on a widget of this window outside
        // grids and multi-line texts, moves the focus on and is consumed. Shift+Enter and similar
        // keys pass through.
        if (enter && !(key->modifiers() & ~Qt::KeypadModifier) && widget &&
            widget->window() == this && !keepsEnter(widget)) {
            focusNextChild();
            return true;
        }
    }
    // Every other event reaches its target unchanged.
    return QWidget::eventFilter(watched, event);
}
