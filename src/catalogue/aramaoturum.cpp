#include "aramaoturum.h"

#include "aramasayfasi.h"

#include "core/listemain.h"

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

// Filled by the product grid: the column layout of the account or representative.
void UrunKolonDuzeniUygula(TfrmListeMain &) {}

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
