/*
 * Wires the finance tabs of a TfrmListeMain so that each page is created on its first view, and
 * connects the due-date button.
 */
#include "finansbagla.h"

#include "bolgeyaslandirma.h"
#include "carihareket.h"
#include "digerfinans.h"
#include "tahsilatlistesi.h"
#include "vade.h"
#include "yaslandirmasayfasi.h"

#include "core/listemain.h"
#include "core/sayfagorunumu.h"

#include <QAbstractButton>

// Returns the one collections page of tabTahsil. A page already placed in the tab is reused;
// otherwise a new one is created with the window as parent and set as the tab's content, so
// repeated calls never stack pages.
TTahsilatListesi &tahsilatListesi(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("tabTahsil"));
    if (auto *existing = tab->findChild<TTahsilatListesi *>())
        return *existing;
    auto *page = new TTahsilatListesi(window);
    TfrmListeMain::setPageContent(tab, page);
    return *page;
}

void FinansSayfalariniBagla(TfrmListeMain &window)
{
    // Built the first time they come into view; a page built then missed its own show hook
    // for this show, so the builder does what that hook does.
    sayfaIlkGorunuste(window, QStringLiteral("tabCariHareket"),
                      [&window] { cariHareketSayfasi(window).tabCariHareketShow(); });
    sayfaIlkGorunuste(window, QStringLiteral("tabYaslandirma"), [&window] {
        yaslandirmaSayfasi(window).YaslandirmaRaporu2(window.session().ProgramUser->CariKodu);
    });
    sayfaIlkGorunuste(window, QStringLiteral("tabBolgeYaslandirma"),
                      [&window] { bolgeYaslandirmaSayfasi(window); });
    sayfaIlkGorunuste(window, QStringLiteral("tabTahsil"), [&window] { tahsilatListesi(window); });
    DigerFinansSayfalariniBagla(window);
    // The button is optional: without a btnVade child nothing is connected. The window is the
    // connection's context, so the slot goes away with the window.
    if (auto *vade = window.findChild<QAbstractButton *>(QStringLiteral("btnVade")))
        QObject::connect(vade, &QAbstractButton::clicked, &window,
                         [&window] { VadeHesabiAc(&window); });
}
