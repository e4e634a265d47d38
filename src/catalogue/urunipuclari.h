#pragma once

#include <QString>

class GridModel;
struct TProgramUser;

namespace db {
class Connection;
}

// The product grid's hints that read the database: open ERP orders on the first stock-status
// cell (representatives), the supplier's stock note and the product's short note. Each is read
// when its hint is first shown and kept for the row until the grid gets a new result.
// Install again after the grid's columns are replaced.
// The columns carrying those hints: the product grid's by default; the basket names its own.
struct UrunIpucuKolonlari
{
    QString stokDurum = QStringLiteral("grdAramaViewStokDurumu");
    QString fabrikaStok = QStringLiteral("grdAramaViewFabrikaStok");
    QString stokNot = QStringLiteral("grdAramaViewStokNot");
};
void urunIpuclariniKur(GridModel &model, db::Connection &connection, const TProgramUser &user,
                       const UrunIpucuKolonlari &kolonlar = UrunIpucuKolonlari());
