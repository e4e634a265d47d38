#pragma once

#include "platform/ui/grid/gridstyle.h"

#include <QHash>
#include <QString>
#include <QStringList>

class GridModel;
class TGorunum;
struct TProgramUser;
class TProperties;

namespace db {
class Connection;
}

// The grid colours of the settings: alternating rows, the selected row, headers, the
// VAT-inclusive cost column and campaign rows.
GridColors urunGridRenkleri(const TProperties &properties);

// Campaign rows (KAMPANYA above 0) in the campaign colour, balance cells green above 0 and red
// otherwise, and the cost column in the cost colour.
void urunGridStilleriniKur(GridModel &model);

// The balance colours of one value: light green with black text above 0, light red with white
// text otherwise; false (default paint) when the value is not a number.
bool bakiyeRengi(const QVariant &value, CellStyle &style);

// A user's column layout: the your-price caption and multiplier and one flag per switchable
// item (0 hidden, 1 shown, 2 hidden and withdrawn). Flag names are matched without regard to
// case; a user without a layout row has every flag at 0.
struct KolonDuzeni
{
    QString baslik;
    double carpan = 0;
    QHash<QString, int> bayraklar; // lower-case name -> value

    int bayrak(const QString &name) const { return bayraklar.value(name.toLower(), 0); }
    bool gosterilir(const QString &name) const
    {
        const int value = bayrak(name);
        return value != 0 && value != 2;
    }
    bool kilitli(const QString &name) const { return bayrak(name) == 2; }

    // Every layout flag, in the order of the layout record.
    static const QStringList &bayrakAdlari();
};

// Reads the layout of the logged-in user: tb_carisabit by account for a dealer, tb_plasiyer by
// login code for a representative.
KolonDuzeni kolonDuzeniOku(db::Connection &connection, const TProgramUser &user);

// Shows and hides the search grid's columns by the layout, the number of stock-status columns
// (StokDurum) and the points settings, then applies the decisions of the session's
// visibility flags (permissions) on top: a column they hide stays hidden.
void kolonDuzeniUygula(GridModel &model, const KolonDuzeni &duzen, const TProperties &properties,
                       const TGorunum &gorunum);

// The session's decided visibility for the grid's columns by component name.
void gorunurlukUygula(GridModel &model, const TGorunum &gorunum);
