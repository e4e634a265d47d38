#pragma once

#include <QString>

#include <optional>

struct TProgramUser;

namespace db {
class Connection;
}

// A text parameter that is never SQL NULL: an empty code (a dealer's representative code, an
// empty note) is stored and compared as ''.
inline QString metin(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// One basket line as the add-to-basket dialog and the equivalents window write it.
struct SepetSatiri
{
    QString cariKodu;
    QString stokKodu;
    double miktar = 0;
    QString plasiyermi = QStringLiteral("H");
    QString plasiyerKodu;
    int terminalNo = 1;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
    double ozelFiyat = 0;

    // A line of the session user for the working account: the user's representative flag, code
    // and terminal, and who wrote it (the account for a dealer, the representative's code for
    // a representative).
    static SepetSatiri kullanici(const TProgramUser &user, const QString &stokKodu, double miktar);
};

// The line of an account and product already in the basket, as the dialog reads it.
struct MevcutSepetSatiri
{
    int inckeyno = 0;
    double miktar = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
    double ozelFiyat = 0;
};

// The account's line of a product, if there is one (the oldest when there are several).
std::optional<MevcutSepetSatiri> sepetSatiriBul(db::Connection &connection, const QString &cariKodu,
                                                const QString &stokKodu);

// A new line, without looking for one of the same product (the equivalents window).
void sepeteEkle(db::Connection &connection, const SepetSatiri &satir);

// The dialog's confirmation: the line read when the dialog opened is updated by its key (the
// later confirmation wins); with no line then, or when that line is gone since, the account's
// line of the product is looked up again inside one transaction and updated, or a new line is
// inserted. Two users confirming the same product at once thus never leave two lines, and a
// line deleted meanwhile is written again instead of being lost. Returns the line's key.
int sepeteYaz(db::Connection &connection, const SepetSatiri &satir,
              std::optional<int> kayitNumarasi);
