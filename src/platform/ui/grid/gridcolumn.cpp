/*
 * Builds grid column descriptions through named factories that share one filler for the common
 * fields and add only their own kind's extras, and answers the questions the painter and editors
 * ask of a column: its alignment, its date format, the text of a choice and whether a stored value
 * counts as a tick. GridRow::value reads one result field of one data row through its model.
 */
#include "gridcolumn.h"

#include "gridmodel.h"

QVariant GridRow::value(const QString &field) const
{
    // The field's index is looked up by name on every call, so reading many rows this way repeats
    // the search each time.
    return m_model->dataValue(m_dataRow, m_model->fieldIndex(field));
}

namespace {
// Only the fields every factory shares are set here; everything else keeps the struct's defaults
// (visible, focusable, not editable, ticks stored as true and false).
GridColumn make(ColumnKind kind, const QString &name, const QString &field, const QString &caption,
                int width)
{
    GridColumn column;
    column.kind = kind;
    column.name = name;
    column.field = field;
    column.caption = caption;
    column.width = width;
    return column;
}
} // namespace

GridColumn GridColumn::text(const QString &name, const QString &field, const QString &caption,
                            int width)
{
    return make(ColumnKind::Text, name, field, caption, width);
}

GridColumn GridColumn::number(const QString &name, const QString &field, const QString &caption,
                              const QString &format, int width)
{
    GridColumn column = make(ColumnKind::Number, name, field, caption, width);
    column.format = format;
    return column;
}

GridColumn GridColumn::money(const QString &name, const QString &field, const QString &caption,
                             const QString &format, int width)
{
    GridColumn column = make(ColumnKind::Money, name, field, caption, width);
    column.format = format;
    return column;
}

GridColumn GridColumn::date(const QString &name, const QString &field, const QString &caption,
                            int width)
{
    return make(ColumnKind::Date, name, field, caption, width);
}

GridColumn GridColumn::dateTime(const QString &name, const QString &field, const QString &caption,
                                int width)
{
    return make(ColumnKind::DateTime, name, field, caption, width);
}

GridColumn GridColumn::marker(const QString &name, const QString &field, const QString &caption,
                              std::shared_ptr<const IconMarkerMap> markers, int width)
{
    GridColumn column = make(ColumnKind::IconMarker, name, field, caption, width);
    column.markers = std::move(markers);
    return column;
}

GridColumn GridColumn::checkBox(const QString &name, const QString &field, const QString &caption,
                                const QVariant &checkedValue, const QVariant &uncheckedValue,
                                int width)
{
    GridColumn column = make(ColumnKind::CheckBox, name, field, caption, width);
    column.checkedValue = checkedValue;
    column.uncheckedValue = uncheckedValue;
    return column;
}

GridColumn GridColumn::choice(const QString &name, const QString &field, const QString &caption,
                              const QList<GridChoice> &choices, int width)
{
    // A choice column keeps the Text kind; what makes it a drop-down is its non-empty choices
    // list, which the delegate checks before the kind.
    GridColumn column = make(ColumnKind::Text, name, field, caption, width);
    column.choices = choices;
    return column;
}

GridColumn GridColumn::picture(const QString &name, const QString &field, const QString &caption,
                               const QSize &size, int width)
{
    // A width of 0 (the default) sizes the column to the thumbnail plus 4 pixels: a 40x40 picture
    // gives a column 44 wide.
    GridColumn column =
        make(ColumnKind::Picture, name, field, caption, width > 0 ? width : size.width() + 4);
    column.pictureSize = size;
    return column;
}

Qt::Alignment GridColumn::effectiveAlignment() const
{
    // An alignment set on the column wins; the empty Qt::Alignment() means none was given and
    // falls back to the kind.
    if (alignment != Qt::Alignment())
        return alignment;
    switch (kind) {
    case ColumnKind::Number:
    case ColumnKind::Money:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnKind::IconMarker:
    case ColumnKind::CheckBox:
    case ColumnKind::Picture:
        // Of the centred kinds, only an icon marker that shows its text aligns left, so the icon
        // and its text start at the cell's left margin.
        return markerText && kind == ColumnKind::IconMarker ? Qt::AlignLeft | Qt::AlignVCenter
                                                            : Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString GridColumn::dateFormat() const
{
    if (!format.isEmpty())
        return format;
    return kind == ColumnKind::DateTime ? QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                        : QStringLiteral("dd.MM.yyyy");
}

QString GridColumn::choiceText(const QVariant &value) const
{
    // Values are compared by their codeOf text, not as variants; the first matching choice wins,
    // and a value that matches none is shown as its own string.
    const QString code = IconMarkerMap::codeOf(value);
    for (const GridChoice &choice : choices) {
        if (IconMarkerMap::codeOf(choice.value) == code)
            return choice.text;
    }
    return value.toString();
}

bool GridColumn::isChecked(const QVariant &value) const
{
    // A null value is never ticked, whatever the tick values are.
    if (value.isNull())
        return false;
    // With a string tick value such as "E", only that text counts, trimmed and in any case: " e "
    // ticks, while "H" or "1" does not.
    if (checkedValue.typeId() == QMetaType::QString)
        return value.toString().trimmed().compare(checkedValue.toString(), Qt::CaseInsensitive) ==
               0;
    // Otherwise text is read as a number when it parses ("0" no tick, "2" a tick), and else as
    // "true" or "E" in any case.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (isNumber)
            return number != 0;
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
    }
    // Non-string values tick when they are any non-zero number or a true bool; uncheckedValue is
    // never consulted here.
    return value.toDouble() != 0 || value.toBool();
}
