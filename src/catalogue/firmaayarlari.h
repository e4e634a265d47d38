#pragma once

#include <QString>

#include <functional>

class GridModel;
struct TProgramUser;

// The product grid's presentation per distributor build, chosen by the build's identifier
// (FCompanyBr): its columns, and the menu entries it shows to some users. A build without an
// entry keeps the grid and its menus as designed.
struct FirmaGridAyari
{
    using Uygula = std::function<void(GridModel &model, const TProgramUser &user)>;
    // Shows or hides a menu entry of the main window by name.
    using Goster = std::function<void(const QString &name, bool visible)>;
    using MenuUygula = std::function<void(const TProgramUser &user, const Goster &goster)>;

    QString firma;
    Uygula uygula;      // empty: the standard grid
    MenuUygula menuler; // empty: the menus as designed
};

// The entry of a build identifier (matched without regard to case); null when there is none.
const FirmaGridAyari *firmaGridAyari(const QString &firma);

// Applies the build's variant to the product grid; false when the build has none to apply.
bool firmaGridAyariUygula(GridModel &model, const QString &firma, const TProgramUser &user);
// Applies the build's menu entries; false when the build has none to apply.
bool firmaMenuAyariUygula(const QString &firma, const TProgramUser &user,
                          const FirmaGridAyari::Goster &goster);
