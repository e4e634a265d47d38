#pragma once

#include "rehbertanim.h"

#include "core/caripicker.h"

class QWidget;

namespace db {
class Connection;
}

// Opens the lookup of a kind, modally, within the restriction; the chosen key, or an empty
// text when the user cancels. A caller that needs a choice checks the empty result itself.
QString RehberAc(TRehberListType tur, const RehberKisit &kisit, db::Connection &connection,
                 QWidget *parent = nullptr);

// The working account chosen with the generic lookup: a dealer switching among the accounts
// of his group (the restriction carries the AYNICARI parameter) gets the account list of
// VW_CARI, a representative the list with balances of VW_CARIBAKIYE.
class RehberCariPicker : public CustomerPicker
{
public:
    static TRehberListType tur(const CariSecimKisiti &kisit);

    std::optional<QString> pick(QWidget *parent, db::Connection &connection,
                                const CariSecimKisiti &kisit) override;
};
