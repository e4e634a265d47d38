/*
 * Wires the watch list into the main window. It builds both pages the first time either is viewed,
 * and adds "Takip Listesine Ekle" to the product grid's context menu. It also connects the timer
 * and the check button to TakipListesiDenetle.
 */
#include "takiplistesibagla.h"

#include "takiplistesi.h"
#include "takiplistesiekle.h"
#include "takiplistesisayfasi.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTimer>

void TakipListesiBagla(TfrmListeMain &window)
{
    // Both pages are built the first time either comes into view.
    sayfaIlkGorunuste(window, QStringLiteral("tabTakipListesi"), [&window] {
        TakipListesiSayfalariniKur(window);
        TakipListesiYukle(window);
    });
    // TakipListesiSayfalariniKur returns at once when the pages already exist, so whichever page
    // is viewed first builds both and the later call does nothing more.
    sayfaIlkGorunuste(window, QStringLiteral("tabTakipListesiKontrol"),
                      [&window] { TakipListesiSayfalariniKur(window); });

    TAramaSayfasi &arama = aramaSayfasi(window);
    QAction *ekle = arama.grid()->contextMenu()->addAction(QString::fromUtf8("Takip Listesine Ekle"));
    ekle->setObjectName(QStringLiteral("mmTakipListesineEkle"));
    QObject::connect(ekle, &QAction::triggered, &arama, [&window, &arama] {
        const int row = arama.grid()->currentIndex().row();
        const GridModel &model = *arama.model();
        // A negative row (no current cell) or a row past the model's end does nothing.
        if (row < 0 || row >= model.rowCount())
            return;
        TakipListesineEkle(window, model.value(row, QStringLiteral("stok_kodu")).toString(),
                           model.value(row, QStringLiteral("stok_adi")).toString());
    });

    // The timer and the button are optional, and each is connected only when the window has it.
    if (QTimer *timer = window.timer(QStringLiteral("tmrTakipListesi")))
        QObject::connect(timer, &QTimer::timeout, &window,
                         [&window] { TakipListesiDenetle(window); });
    if (QAbstractButton *denetle = window.findChild<QAbstractButton *>(
            QStringLiteral("btnTakipListesiDenetle")))
        QObject::connect(denetle, &QAbstractButton::clicked, &window,
                         [&window] { TakipListesiDenetle(window); });
}
