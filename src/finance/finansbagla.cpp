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
    cariHareketSayfasi(window);
    yaslandirmaSayfasi(window);
    bolgeYaslandirmaSayfasi(window);
    sayfaIlkGorunuste(window, QStringLiteral("tabTahsil"), [&window] { tahsilatListesi(window); });
    DigerFinansSayfalariniBagla(window);
    if (auto *vade = window.findChild<QAbstractButton *>(QStringLiteral("btnVade")))
        QObject::connect(vade, &QAbstractButton::clicked, &window,
                         [&window] { VadeHesabiAc(&window); });
}
