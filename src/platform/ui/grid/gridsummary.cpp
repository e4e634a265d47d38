/*
 * Builds footer items and computes their values and display text from the rows a GridModel shows.
 * footerValue walks each shown row once, reading either the column's cell value or a named field,
 * and footerText formats the result with DisplayFormat.
 */
#include "gridsummary.h"

#include "displayformat.h"
#include "gridmodel.h"

FooterItem FooterItem::sum(const QString &column, const QString &format, const QString &text)
{
    FooterItem item;
    item.column = column;
    item.kind = Sum;
    item.format = format;
    item.text = text;
    return item;
}

FooterItem FooterItem::count(const QString &column, const QString &text)
{
    FooterItem item;
    item.column = column;
    item.kind = Count;
    item.text = text;
    return item;
}

QVariant footerValue(const GridModel &model, const FooterItem &item)
{
    const int rows = model.rowCount();
    // Count is the number of shown rows, whatever the column holds.
    if (item.kind == FooterItem::Count)
        return rows;

    // A named field is read through value(); only without one is the column looked up, and a
    // missing column gives null.
    const int column = item.field.isEmpty() ? model.columnIndex(item.column) : -1;
    if (item.field.isEmpty() && column < 0)
        return QVariant();
    double sum = 0;
    double best = 0;
    int counted = 0;
    for (int row = 0; row < rows; ++row) {
        const QVariant value =
            column >= 0 ? model.cellValue(row, column) : model.value(row, item.field);
        bool ok = false;
        // Null and non-numeric values are skipped, since ok stays false for both: for 2, null and
        // 4 the sum is 6 and the average 3.
        const double number = value.isNull() ? 0 : value.toDouble(&ok);
        if (!ok)
            continue;
        sum += number;
        // The first counted value seeds best, so Max and Min also work when every value is
        // negative.
        if (counted == 0 || (item.kind == FooterItem::Max && number > best) ||
            (item.kind == FooterItem::Min && number < best))
            best = number;
        ++counted;
    }
    switch (item.kind) {
    case FooterItem::Sum:
        // A sum over no values is 0, not null.
        return sum;
    case FooterItem::Average:
        return counted ? QVariant(sum / counted) : QVariant();
    default:
        return counted ? QVariant(best) : QVariant();
    }
}

QString footerText(const GridModel &model, const FooterItem &item)
{
    const QVariant value = footerValue(model, item);
    const QString number =
        value.isNull() ? QString() : DisplayFormat(item.format).format(value.toDouble());
    if (item.text.isEmpty())
        return number;
    return item.text + QStringLiteral(": ") + number;
}
