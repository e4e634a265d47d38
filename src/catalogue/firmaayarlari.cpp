#include "firmaayarlari.h"

#include "core/session.h"
#include "platform/ui/grid/gridmodel.h"

#include <QList>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void basliklandir(GridModel &model, const char *name, const QString &caption)
{
    const int column = model.columnIndex(QString::fromLatin1(name));
    if (column >= 0)
        model.setColumnCaption(column, caption);
}

void goster(GridModel &model, const char *name, bool visible = true)
{
    const int column = model.columnIndex(QString::fromLatin1(name));
    if (column >= 0)
        model.setColumnVisible(column, visible);
}

bool gorunur(const GridModel &model, const char *name)
{
    const int column = model.columnIndex(QString::fromLatin1(name));
    return column >= 0 && model.column(column).visible;
}

// Dernova: OEM numbers instead of original codes, the description column, and the second and
// third warehouse balances for representatives and for users given the extra columns (bYedek),
// as long as the user may see balances at all.
void dernova(GridModel &model, const TProgramUser &user)
{
    basliklandir(model, "grdAramaViewUreticiKodu", s("OEM NO"));
    goster(model, "grdAramaViewAciklama");
    if ((user.isRepresentative() || user.bYedek) && gorunur(model, "grdAramaViewBakiye")) {
        goster(model, "grdAramaViewBakiye1");
        goster(model, "grdAramaViewBakiye2");
    }
}

// The stock movements of every account ("Stok Hareket") for office users.
void stokHareketOfise(const TProgramUser &user, const FirmaGridAyari::Goster &goster)
{
    goster(QStringLiteral("mmTumStokHareket"), user.isOfficeUser());
}

const QList<FirmaGridAyari> &firmalar()
{
    static const QList<FirmaGridAyari> list = {
        {QStringLiteral("Kestrava"), {}, stokHareketOfise},
        {QStringLiteral("Dernova"), dernova, stokHareketOfise},
    };
    return list;
}

} // namespace

const FirmaGridAyari *firmaGridAyari(const QString &firma)
{
    for (const FirmaGridAyari &ayar : firmalar()) {
        if (ayar.firma.compare(firma, Qt::CaseInsensitive) == 0)
            return &ayar;
    }
    return nullptr;
}

bool firmaGridAyariUygula(GridModel &model, const QString &firma, const TProgramUser &user)
{
    const FirmaGridAyari *ayar = firmaGridAyari(firma);
    if (!ayar || !ayar->uygula)
        return false;
    ayar->uygula(model, user);
    return true;
}

bool firmaMenuAyariUygula(const QString &firma, const TProgramUser &user,
                          const FirmaGridAyari::Goster &goster)
{
    const FirmaGridAyari *ayar = firmaGridAyari(firma);
    if (!ayar || !ayar->menuler)
        return false;
    ayar->menuler(user, goster);
    return true;
}
