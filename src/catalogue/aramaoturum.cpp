#include "aramaoturum.h"

#include "aramakolonlari.h"
#include "aramasayfasi.h"
#include "dovizpaneli.h"
#include "firmaayarlari.h"
#include "iskontopaneli.h"
#include "kolonayar.h"
#include "lejant.h"
#include "urunbilgi.h"
#include "urungrid.h"
#include "urunipuclari.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QMenu>

namespace {

// "Alan Ayarları" of the grid's menu: the user's own layout, read again after a save.
void kolonAyarlariniAc(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return;
    const UrunGridAyarlari ayarlar = UrunGridAyarlari::from(window.properties());
    TfrmKolonAyar dialog(dm->dbSirket(), *window.session().ProgramUser,
                         ayarlar.iskontoBasliklari, &window);
    QObject::connect(&dialog, &TfrmKolonAyar::kaydedildi, &window,
                     [&window] {
                         UrunKolonDuzeniUygula(window);
                         FirmaGridAyarlari(window);
                     });
    dialog.exec();
}

} // namespace

TAramaSayfasi &aramaSayfasi(TfrmListeMain &window)
{
    if (auto *existing = window.findChild<TAramaSayfasi *>())
        return *existing;
    auto *page = new TAramaSayfasi(window);
    TfrmListeMain::setPageContent(window.page(QStringLiteral("tabStokListesi")), page);
    if (QAction *temizle = window.action(QStringLiteral("actTemizle")))
        QObject::connect(temizle, &QAction::triggered, page, &TAramaSayfasi::Temizle);
    if (QAction *iskonto = window.action(QStringLiteral("ackIskonto")))
        QObject::connect(iskonto, &QAction::triggered, page,
                         &TAramaSayfasi::iskontoPaneliDegistir);
    QAction *alanAyarlari = page->grid()->contextMenu()->addAction(
        QStringLiteral("Alan Ayarları"));
    alanAyarlari->setObjectName(QStringLiteral("actAlanAyarlari"));
    QObject::connect(alanAyarlari, &QAction::triggered, page,
                     [&window] { kolonAyarlariniAc(window); });
    urunBilgileriniBagla(window, *page);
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
    const UrunGridAyarlari ayarlar = UrunGridAyarlari::from(properties);
    page.grid()->setColumns(aramaKolonlari(ayarlar));
    GridModel &model = *page.model();
    model.setColors(urunGridRenkleri(properties));
    urunGridStilleriniKur(model);
    page.iskontoPaneli()->setIskontoBasliklari(ayarlar.iskontoBasliklari);
    page.lejant()->kur(ayarlar, properties.FP_GridKmpColor);
    if (TDataListeModul *dm = window.dataModule()) {
        const KolonDuzeni duzen = kolonDuzeniOku(dm->dbSirket(), *window.session().ProgramUser);
        kolonDuzeniUygula(model, duzen, properties, window.session().Gorunum);
        page.iskontoPaneli()->duzenUygula(duzen);
        urunIpuclariniKur(model, dm->dbSirket(), *window.session().ProgramUser);
    }
}

// The build's own presentation of the product grid, on top of the user's layout, and the
// menu entries it shows.
void FirmaGridAyarlari(TfrmListeMain &window)
{
    TAramaSayfasi &page = aramaSayfasi(window);
    firmaGridAyariUygula(*page.model(), window.properties().FCompanyBr,
                         *window.session().ProgramUser);
    firmaMenuAyariUygula(
        window.properties().FCompanyBr, *window.session().ProgramUser,
        [&window](const QString &name, bool visible) { window.setGorunur(name, visible); });
}

// The euro and dollar rates of the search page, shown when the settings ask for them.
void DovizPaneliGuncelle(TfrmListeMain &window)
{
    TAramaSayfasi &page = aramaSayfasi(window);
    if (TDataListeModul *dm = window.dataModule())
        page.dovizPaneli()->guncelle(dm->dbSirket(), window.properties());
    else
        page.dovizPaneli()->hide();
}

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
