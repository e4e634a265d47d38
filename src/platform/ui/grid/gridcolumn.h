#pragma once

#include "gridstyle.h"
#include "iconmarkers.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class GridModel;

// One row of a grid as hooks see it: values by result field, whatever the sort order.
class GridRow
{
public:
    GridRow(const GridModel *model, int dataRow)
        : m_model(model)
        , m_dataRow(dataRow)
    {
    }

    // The value of a result field, matched without regard to case; null when there is none.
    QVariant value(const QString &field) const;
    // The row in the result set (stable while the grid is sorted or filtered).
    int dataRow() const { return m_dataRow; }
    const GridModel &model() const { return *m_model; }

private:
    const GridModel *m_model;
    int m_dataRow;
};

enum class ColumnKind {
    Text,
    Number,     // quantities, rates: right-aligned, a display format, sorted as numbers
    Money,      // amounts: the same, exported with their format
    Date,       // date only ("dd.MM.yyyy" unless the column gives a format)
    DateTime,   // date and time ("dd.MM.yyyy HH:mm:ss" unless the column gives a format)
    IconMarker, // a code shown as the icon of a code-to-icon table
    CheckBox,   // a value shown as a tick; editable only where the column says so
    Picture,    // picture bytes shown as a thumbnail
};

// One entry of a choice column: the stored value and the text shown for it.
struct GridChoice
{
    QVariant value;
    QString text;
};

// The description of one grid column. The component name is the column's name in the code and
// in stored preferences (`grdAramaViewBakiye`); the field is the result column it shows.
struct GridColumn
{
    using ValueHook = std::function<QVariant(const GridRow &row)>;
    using HintHook = std::function<QString(const GridRow &row)>;

    QString name;
    QString field; // empty: unbound (shows `value` when set, else nothing)
    QString caption;
    QString headerHint; // the longer caption shown as the header's hint
    ColumnKind kind = ColumnKind::Text;
    QString format; // a number display format, or a date format for date columns
    int width = 80;
    bool visible = true;
    Qt::Alignment alignment; // none: by kind (numbers right, markers centred, text left)
    bool focusable = true;
    bool editable = false; // check boxes: the user may tick; others: an editor opens

    // Editors of editable cells. Text cells take at most maxLength characters (0: any) and are
    // upper-cased as typed when upperCase is set; a column with choices shows the text of its
    // value and is edited with a drop-down list of the choices; an ellipsis column's editor has
    // a "..." button (DataGrid::ellipsisClicked).
    int maxLength = 0;
    bool upperCase = false;
    QList<GridChoice> choices;
    bool ellipsis = false;

    // Icon markers.
    std::shared_ptr<const IconMarkerMap> markers;
    bool markerText = false; // show the marker's text beside its icon

    // Check boxes: the stored values of a tick and of no tick ("E"/"H", 1/0, true/false).
    QVariant checkedValue = true;
    QVariant uncheckedValue = false;

    // Pictures: the thumbnail's size (a row grows to its height).
    QSize pictureSize = QSize(40, 40);

    // The column's own style (the cost column: grey and bold).
    QColor background;
    bool bold = false;

    // Computed on demand: the cell's value when the column has no field, and the cell's hint.
    ValueHook value;
    HintHook hint;

    static GridColumn text(const QString &name, const QString &field, const QString &caption,
                           int width = 80);
    static GridColumn number(const QString &name, const QString &field, const QString &caption,
                             const QString &format, int width = 80);
    static GridColumn money(const QString &name, const QString &field, const QString &caption,
                            const QString &format, int width = 90);
    static GridColumn date(const QString &name, const QString &field, const QString &caption,
                           int width = 80);
    static GridColumn dateTime(const QString &name, const QString &field, const QString &caption,
                               int width = 120);
    static GridColumn marker(const QString &name, const QString &field, const QString &caption,
                             std::shared_ptr<const IconMarkerMap> markers, int width = 40);
    static GridColumn checkBox(const QString &name, const QString &field, const QString &caption,
                               const QVariant &checkedValue = true,
                               const QVariant &uncheckedValue = false, int width = 40);
    static GridColumn choice(const QString &name, const QString &field, const QString &caption,
                             const QList<GridChoice> &choices, int width = 80);
    static GridColumn picture(const QString &name, const QString &field, const QString &caption,
                              const QSize &size, int width = 0);

    bool isNumeric() const { return kind == ColumnKind::Number || kind == ColumnKind::Money; }
    bool isDate() const { return kind == ColumnKind::Date || kind == ColumnKind::DateTime; }
    Qt::Alignment effectiveAlignment() const;
    // The date format of a date column: its own, else the kind's default.
    QString dateFormat() const;
    // The text of a choice column's value; the value itself when it is none of the choices.
    QString choiceText(const QVariant &value) const;
    // True when a stored value means a tick.
    bool isChecked(const QVariant &value) const;
};
