#pragma once

#include <QString>
#include <QVariant>

class GridModel;

// One footer summary of a grid: a sum, count, maximum, minimum or average over the rows
// shown, under a column or (column empty) at the right end of the footer.
struct FooterItem
{
    enum Kind { Sum, Count, Max, Min, Average };

    QString column; // component name of the column it stands under
    QString field;  // the field summarised; empty: the column's own value
    Kind kind = Sum;
    QString format; // display format of the value ("###,##0.00"); empty: plain number
    QString text;   // display text before the value ("Toplam")

    static FooterItem sum(const QString &column, const QString &format,
                          const QString &text = QString());
    static FooterItem count(const QString &column, const QString &text = QString());
};

// The item's value over the rows the model shows: a number, or null for the maximum, minimum
// or average of no values.
QVariant footerValue(const GridModel &model, const FooterItem &item);
// As shown: the display text, ": " and the formatted value, or the value alone.
QString footerText(const GridModel &model, const FooterItem &item);
