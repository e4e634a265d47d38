#include "baseform.h"

#include "messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int buttonColumnWidth = 64;
constexpr int buttonHeight = 60;

// Keys Enter does its own work in: multi-line texts and grids (where it ends a cell edit).
bool keepsEnter(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w)
            || qobject_cast<QPlainTextEdit *>(w)) {
            return true;
        }
    }
    return false;
}

} // namespace

TBaseForm::TBaseForm(const QSqlDatabase &database, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BaseForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    m_qryKayit = new QSqlTableModel(this, database);
    m_qryKayit->setObjectName(QStringLiteral("qryKayit"));
    m_qryKayit->setEditStrategy(QSqlTableModel::OnManualSubmit);

    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("pnlIslemler"));
    column->setFixedWidth(buttonColumnWidth);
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
    layout->addWidget(m_pnlBase, 1);

    // Every change of the records may change what the buttons allow.
    connect(m_qryKayit, &QAbstractItemModel::modelReset, this, &TBaseForm::updateButtons);
    connect(m_qryKayit, &QAbstractItemModel::layoutChanged, this, &TBaseForm::updateButtons);
    connect(m_qryKayit, &QAbstractItemModel::dataChanged, this, &TBaseForm::updateButtons);
    connect(m_qryKayit, &QAbstractItemModel::rowsInserted, this, &TBaseForm::updateButtons);
    connect(m_qryKayit, &QAbstractItemModel::rowsRemoved, this, &TBaseForm::updateButtons);

    qApp->installEventFilter(this);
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

void TBaseForm::setGrid(QAbstractItemView *grid)
{
    m_grid = grid;
    if (!grid)
        return;
    grid->setParent(m_pnlBase);
    m_pnlBase->layout()->addWidget(grid);
    grid->setModel(m_qryKayit);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_currentRow = current.row(); });
    setCurrentRow(m_currentRow);
}

bool TBaseForm::openKayit()
{
    m_inserting = false;
    m_open = m_qryKayit->select();
    if (m_open) {
        setCurrentRow(m_qryKayit->rowCount() > 0 ? 0 : -1);
    } else {
        m_currentRow = -1;
        reportError();
    }
    updateButtons();
    return m_open;
}

void TBaseForm::closeKayit()
{
    m_open = false;
    m_inserting = false;
    m_qryKayit->revertAll();
    m_qryKayit->clear();
    m_currentRow = -1;
    updateButtons();
}

TBaseForm::DataState TBaseForm::state() const
{
    if (!m_open)
        return DataState::Inactive;
    if (m_inserting)
        return DataState::Insert;
    return m_qryKayit->isDirty() ? DataState::Edit : DataState::Browse;
}

void TBaseForm::setCurrentRow(int row)
{
    m_currentRow = (row >= 0 && row < m_qryKayit->rowCount()) ? row : -1;
    if (m_grid && m_grid->selectionModel()) {
        const QModelIndex index = m_currentRow >= 0 ? m_qryKayit->index(m_currentRow, 0)
                                                    : QModelIndex();
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
    }
}

void TBaseForm::kayitEkle()
{
    if (!m_open || state() != DataState::Browse)
        return;
    const int row = m_qryKayit->rowCount();
    m_inserting = true; // before the row appears, so that its signals see the right state
    if (!m_qryKayit->insertRow(row)) {
        m_inserting = false;
        reportError();
        updateButtons();
        return;
    }
    setCurrentRow(row);
    if (m_grid)
        m_grid->setFocus();
    updateButtons();
}

void TBaseForm::kayitSil()
{
    if (!m_open || state() != DataState::Browse || m_currentRow < 0)
        return;
    const int row = m_currentRow;
    if (!m_qryKayit->removeRow(row) || !m_qryKayit->submitAll()) {
        reportError();
        m_qryKayit->revertAll();
    }
    setCurrentRow(qMin(row, m_qryKayit->rowCount() - 1));
    updateButtons();
}

bool TBaseForm::isEditing() const
{
    const DataState current = state();
    return current == DataState::Edit || current == DataState::Insert;
}

void TBaseForm::kaydet()
{
    if (!isEditing())
        return;
    const int row = m_currentRow;
    if (!m_qryKayit->submitAll()) {
        reportError(); // the edits stay, to be corrected or given up
        updateButtons();
        return;
    }
    m_inserting = false;
    setCurrentRow(row);
    updateButtons();
}

void TBaseForm::vazgec()
{
    if (!isEditing())
        return;
    const int row = m_currentRow;
    m_qryKayit->revertAll();
    m_inserting = false;
    setCurrentRow(qMin(row, m_qryKayit->rowCount() - 1));
    updateButtons();
}

void TBaseForm::updateButtons()
{
    const DataState current = state();
    const bool editing = isEditing();
    const bool browsing = current == DataState::Browse;
    m_btnKayitEkle->setEnabled(browsing);
    m_btnKayitSil->setEnabled(browsing);
    m_btnKaydet->setEnabled(editing);
    m_btnVazgec->setEnabled(editing);
    if (current != m_lastState) {
        m_lastState = current;
        emit stateChanged(current);
    }
}

void TBaseForm::reportError()
{
    ShowUyari(m_qryKayit->lastError().text(), 1);
}

bool TBaseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & ~Qt::KeypadModifier) && widget
            && widget->window() == this && !keepsEnter(widget)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
