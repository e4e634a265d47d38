/*
 * Draws grid cells itself from a GridModel's column descriptions and cell styles, and falls back
 * to the plain item delegate whenever the index belongs to another model. paint fills the
 * background and grid lines, then draws by kind: a picture or a tick ends the cell, an icon marker
 * may narrow the text area, and any other cell gets its display text elided to fit. Columns with
 * choices are edited with a combo box and Text columns with a line edit; both move values to and
 * from the model through EditRole. Ticks are toggled in editorEvent without opening any editor.
 */
#include "griddelegate.h"

#include "gridmodel.h"

#include "platform/ui/windowhelpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
const GridModel *gridModel(const QModelIndex &index)
{
    // qobject_cast gives null for any model that is not a GridModel, which the callers check
    // before reading column specs.
    return qobject_cast<const GridModel *>(index.model());
}

// The "..." of an ellipsis editor's button.
QIcon ellipsisIcon()
{
    // The pixmap starts transparent so only the three dots show on the button.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(3.5 + i * 4.5, 11), 1.4, 1.4);
    return QIcon(pixmap);
}

QRect centred(const QRect &area, const QSize &size)
{
    // Offsets are integer halves of the spare room: an area 100 wide with a size 16 wide gives an
    // x offset of 42; a size larger than the area gives negative offsets and overhangs both sides
    // equally.
    return QRect(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}
} // namespace

GridDelegate::GridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect GridDelegate::checkRect(const QStyleOptionViewItem &option)
{
    // The view widget's style is used when there is one so the indicator matches the view; the
    // application style otherwise.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    return centred(option.rect, size);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const GridModel *model = gridModel(index);
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int row = index.row();
    const int column = index.column();
    const GridColumn &spec = model->column(column);
    const CellStyle style = model->cellStyle(row, column);
    QColor background = style.background;
    QColor foreground = style.foreground;
    // A selected row takes the active colours unless the cell style asks to keep its own.
    if ((option.state & QStyle::State_Selected) && !style.keepOnSelection) {
        background = model->colors().activeRow;
        foreground = model->colors().activeText;
    }
    painter->fillRect(option.rect, background);
    // Each cell draws only its right and bottom edges, so neighbouring cells share lines rather
    // than doubling them.
    painter->save();
    painter->setPen(model->colors().gridLine);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
    // Text and marker icons keep textMargin (4 pixels) off each side; pictures and ticks are
    // centred in the full cell rect.
    const QRect area = option.rect.adjusted(textMargin, 0, -textMargin, 0);

    switch (spec.kind) {
    case ColumnKind::Picture: {
        const QPixmap pixmap = model->picture(row, column);
        if (!pixmap.isNull()) {
            // deviceIndependentSize divides by the pixmap's device pixel ratio, so a high-DPI
            // thumbnail is drawn at its logical size.
            const QSize size = pixmap.deviceIndependentSize().toSize();
            painter->drawPixmap(centred(option.rect, size), pixmap);
        }
        return;
    }
    case ColumnKind::CheckBox: {
        QStyleOptionViewItem check(option);
        check.rect = checkRect(option);
        // The tick gets the cell's other states, such as selection, but not focus.
        check.state &= ~QStyle::State_HasFocus;
        check.state |=
            spec.isChecked(model->cellValue(row, column)) ? QStyle::State_On : QStyle::State_Off;
        // A read-only column draws its tick disabled, so it looks different from an editable one.
        if (!spec.editable)
            check.state &= ~QStyle::State_Enabled;
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
        return;
    }
    default:
        break;
    }

    QRect textArea = area;
    if (spec.kind == ColumnKind::IconMarker && spec.markers) {
        // A value with no entry in the map leaves the cell blank, text included.
        const IconMarkerMap::Marker *marker = spec.markers->find(model->cellValue(row, column));
        if (!marker)
            return;
        // The icon's side is 16 pixels or the row height less 2, whichever is smaller: a 14-pixel
        // row gives 12.
        const int side = qMin(iconSize, option.rect.height() - 2);
        // Without shown text, or when the marker has none, the icon is centred; otherwise it sits
        // at the area's left edge and the text starts after it.
        if (!spec.markerText || marker->text.isEmpty()) {
            marker->icon.paint(painter, centred(option.rect, QSize(side, side)));
            return;
        }
        const QRect iconRect(area.x(), area.y() + (area.height() - side) / 2, side, side);
        marker->icon.paint(painter, iconRect);
        // With the area at x 4 and a 16-pixel icon, the icon covers x 4 to 19 and the text starts
        // at 24.
        textArea.setLeft(iconRect.right() + 1 + textMargin);
    }

    const QString text = model->displayText(row, column);
    if (text.isEmpty())
        return;
    QFont font = option.font;
    if (style.bold)
        font.setBold(true);
    painter->save();
    painter->setFont(font);
    painter->setPen(foreground);
    const QFontMetrics metrics(font);
    // Too-long text ends in an ellipsis at the text area's width; helpEvent then offers the whole
    // text as the hint.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, textArea.width());
    painter->drawText(textArea, int(spec.effectiveAlignment()) | Qt::TextSingleLine, shown);
    painter->restore();
}

bool GridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const GridModel *model = gridModel(index);
    if (!model || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);

    // A hint computed by the model takes precedence; only without one does a cut-off text become
    // the tip.
    QString text = model->hint(index.row(), index.column());
    if (text.isEmpty()) {
        // A cut-off cell shows its whole text.
        const QString display = model->displayText(index.row(), index.column());
        const QFontMetrics metrics(option.font);
        if (metrics.horizontalAdvance(display) > option.rect.width() - 2 * textMargin)
            text = display;
    }
    if (text.isEmpty()) {
        // Returning true with no text hides any tip already shown instead of letting the base
        // class show its own.
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only cells the model flags as user-checkable are handled here; anything else returns false
    // so the view carries on as usual.
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Left presses and double clicks are consumed so the view does not act on them; only the
        // release toggles.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease:
        // A release outside the cell, as when the mouse was dragged away, toggles nothing.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton ||
            !option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            return false;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const GridModel *model = gridModel(index);
    if (!model)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const GridColumn &spec = model->column(index.column());
    // Choices are checked before the kind, so any column with choices gets the combo box whatever
    // its kind.
    if (!spec.choices.isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cmbGridEditor"));
        for (const GridChoice &choice : spec.choices)
            combo->addItem(choice.text, choice.value);
        // A choice is kept at once, as a drop-down cell does.
        connect(combo, &QComboBox::activated, this,
                [this, combo] { emit const_cast<GridDelegate *>(this)->commitData(combo); });
        return combo;
    }
    // Other kinds, such as numbers and dates, get the base delegate's standard editors.
    if (spec.kind != ColumnKind::Text)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edtGridEditor"));
    edit->setFrame(false);
    if (spec.maxLength > 0)
        edit->setMaxLength(spec.maxLength);
    if (spec.upperCase)
        forceUpperCase(edit);
    if (spec.ellipsis) {
        QAction *button = edit->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
        button->setObjectName(QStringLiteral("actElips"));
        // A persistent index follows the cell if rows move while the editor is open, and becomes
        // invalid if the row is removed, which stops the signal.
        const QPersistentModelIndex at(index);
        connect(button, &QAction::triggered, this, [this, at] {
            if (at.isValid())
                emit const_cast<GridDelegate *>(this)->ellipsisClicked(at);
        });
    }
    return edit;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // The entry is found by codeOf match; a value matching no entry leaves nothing selected
        // (index -1), and setModelData then writes nothing.
        const QString code = IconMarkerMap::codeOf(value);
        for (int i = 0; i < combo->count(); ++i) {
            if (IconMarkerMap::codeOf(combo->itemData(i)) == code) {
                combo->setCurrentIndex(i);
                return;
            }
        }
        combo->setCurrentIndex(-1);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // A null value shows as empty text rather than the variant's string form.
        edit->setText(value.isNull() ? QString() : value.toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // With no entry selected the model is left as it was.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // An emptied cell of a cell that held nothing stays null.
        const QString text = edit->text();
        // Any other text, an empty one included, is written as a string, so clearing a filled cell
        // stores an empty string, not null.
        if (text.isEmpty() && index.data(Qt::EditRole).isNull())
            return;
        model->setData(index, text, Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// Ctrl+Enter in an ellipsis editor presses its button (the view filters its editors' events
// through the delegate).
bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *edit = qobject_cast<QLineEdit *>(object);
        if (edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier)) {
            // The button is found by the object name set in createEditor; a line edit without it
            // lets Ctrl+Enter through to the base filter.
            if (auto *button = edit->findChild<QAction *>(QStringLiteral("actElips"))) {
                button->trigger();
                // Returning true keeps the key from the base filter, so the editor stays open.
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
