/*
 * Saves and restores per-user interface state through one QSettings store. restore and save walk
 * the fixed lists of check-box and grid names under a root widget, and restoreView and saveView
 * handle the column widths of a single grid. Keys are "<name>/Checked" for a check box and "<view
 * objectName>/<column name>/Width" for a column, so a stored value is found again only while those
 * object and column names stay the same. A widget not found under the root is skipped, and its
 * stored value is left as it was.
 */
#include "uistore.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTreeView>

namespace {
// Only table and tree views have a column header here; for any other view this returns null, and
// restoreView and saveView then return at once.
QHeaderView *columnHeader(QAbstractItemView *view)
{
    if (auto *table = qobject_cast<QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(view))
        return tree->header();
    return nullptr;
}

// A column is known by the name its grid gives it (UserRole of the header), else its caption.
QString columnName(QAbstractItemModel *model, int column)
{
    // The name is chosen in three steps: UserRole, then the caption, then the column's number, so
    // even a column with neither still gets a key.
    QString name = model->headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    if (name.isEmpty())
        name = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (name.isEmpty())
        name = QString::number(column);
    // QSettings reads a slash as a group separator, so a column named "A/B" in view "grdArama" is
    // kept under "grdArama/A_B/Width" instead of opening a deeper group.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

QString widthKey(QAbstractItemView *view, int column)
{
    return view->objectName() + QLatin1Char('/') + columnName(view->model(), column)
           + QStringLiteral("/Width");
}
} // namespace

TUiStore::TUiStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
}

TUiStore::~TUiStore() = default;

std::unique_ptr<TUiStore> TUiStore::forBuild(const QString &storageName)
{
    return std::make_unique<TUiStore>(std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvendo"), storageName));
}

const QStringList &TUiStore::checkBoxNames()
{
    static const QStringList names = {QStringLiteral("chkKilit"), QStringLiteral("chkMesaj"),
                                      QStringLiteral("chkSes")};
    return names;
}

const QStringList &TUiStore::gridNames()
{
    static const QStringList names = {QStringLiteral("grdArama"), QStringLiteral("grdKatalog")};
    return names;
}

void TUiStore::restore(QWidget *root)
{
    for (const QString &name : checkBoxNames()) {
        auto *box = root->findChild<QCheckBox *>(name);
        const QString key = name + QStringLiteral("/Checked");
        // A box is changed only when a value was stored before, so on a first run every box keeps
        // the state its widget started with.
        if (box && m_settings->contains(key))
            box->setChecked(m_settings->value(key).toBool());
    }
    for (const QString &name : gridNames()) {
        if (auto *view = root->findChild<QAbstractItemView *>(name))
            restoreView(view);
    }
}

void TUiStore::save(QWidget *root)
{
    for (const QString &name : checkBoxNames()) {
        if (auto *box = root->findChild<QCheckBox *>(name))
            m_settings->setValue(name + QStringLiteral("/Checked"), box->isChecked());
    }
    for (const QString &name : gridNames()) {
        if (auto *view = root->findChild<QAbstractItemView *>(name))
            saveView(view);
    }
    // Writes the values to permanent storage now rather than when the QSettings object goes away.
    m_settings->sync();
}

void TUiStore::restoreView(QAbstractItemView *view)
{
    QHeaderView *header = columnHeader(view);
    QAbstractItemModel *model = view->model();
    if (!header || !model)
        return;
    for (int column = 0; column < model->columnCount(); ++column) {
        // -1 stands for a missing key; only widths above zero are applied, so restore never
        // collapses a column or touches one that was never saved.
        const int width = m_settings->value(widthKey(view, column), -1).toInt();
        if (width > 0)
            header->resizeSection(column, width);
    }
}

void TUiStore::saveView(QAbstractItemView *view)
{
    QHeaderView *header = columnHeader(view);
    QAbstractItemModel *model = view->model();
    if (!header || !model)
        return;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue; // a hidden column has no width of its own to keep
        m_settings->setValue(widthKey(view, column), header->sectionSize(column));
    }
}
