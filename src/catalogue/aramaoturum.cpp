#include "aramaoturum.h"

#include "aramakolonlari.h"
#include "aramasayfasi.h"
#include "urungrid.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>

TAramaSayfasi &aramaSayfasi(TfrmListeMain &window)
{
    if (auto *existing = window.findChild<TAramaSayfasi *>())
        return *existing;
    auto *page = new TAramaSayfasi(window);
    TfrmListeMain::setPageContent(window.page(QStringLiteral("tabStokListesi")), page);
    if (QAction *temizle = window.action(QStringLiteral("actTemizle")))
        QObject::connect(temizle, &QAction::triggered, page, &TAramaSayfasi::Temizle);
    window.gorunurlukUygula(page);
    return *page;
}

// The search page is built with the window; the history starts from its beginning.
void AramaGecmisiSifirla(TfrmListeMain &window)
{
    aramaSayfasi(window).gecmis().sifirla();
}

void AramaListeleriniYukle(TfrmListeMain &window)
{
    aramaSayfasi(window).ListeleriYukle();
}

// The product grid after the settings are read: captions and colours of the settings, the
// campaign, cost and balance styles, and the column layout of the account or representative
// with the session's permissions on top.
void UrunKolonDuzeniUygula(TfrmListeMain &window)
{
    TAramaSayfasi &page = aramaSayfasi(window);
    const TProperties &properties = window.properties();
    page.grid()->setColumns(aramaKolonlari(UrunGridAyarlari::from(properties)));
    GridModel &model = *page.model();
    model.setColors(urunGridRenkleri(properties));
    urunGridStilleriniKur(model);
    if (TDataListeModul *dm = window.dataModule()) {
        const KolonDuzeni duzen = kolonDuzeniOku(dm->dbSirket(), *window.session().ProgramUser);
        kolonDuzeniUygula(model, duzen, properties, window.session().Gorunum);
    }
}

// Filled by the product grid: the per-distributor grid variants.
void FirmaGridAyarlari(TfrmListeMain &) {}

// Filled by the product grid: the currency panel and the equivalents legend.
void DovizPaneliGuncelle(TfrmListeMain &) {}

void AramaTemizle(TfrmListeMain &window)
{
    aramaSayfasi(window).Temizle();
}

bool AramaKriteriVar(TfrmListeMain &window)
{
    return aramaSayfasi(window).kriterVar();
}

void AramaTekrarla(TfrmListeMain &window)
{
    aramaSayfasi(window).Ara();
}
