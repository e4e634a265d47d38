#pragma once

#include <QString>

#include <functional>

class GridModel;
struct TProgramUser;

// The product grid's presentation per distributor build, chosen by the build's identifier
// (FCompanyBr). A build without an entry keeps the grid as designed.
struct FirmaGridAyari
{
    using Uygula = std::function<void(GridModel &model, const TProgramUser &user)>;

    QString firma;
    Uygula uygula; // empty: the standard grid
};

// The entry of a build identifier (matched without regard to case); null when there is none.
const FirmaGridAyari *firmaGridAyari(const QString &firma);

// Applies the build's variant to the product grid; false when the build has none to apply.
bool firmaGridAyariUygula(GridModel &model, const QString &firma, const TProgramUser &user);
