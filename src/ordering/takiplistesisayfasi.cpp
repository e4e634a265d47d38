/*
 * Builds and fills the two watch-list pages. TakipListesiSayfalariniKur creates both grids once,
 * treating the first page's grid as the sign that they are built; takipListesiGridi and
 * takipListesiKontrolGridi build the pages on demand before returning a grid. The first page lists
 * the account's watch list through ap_TakipListesi, reloads whenever it comes into view and offers
 * row deletion. The control page lists ap_TakipListesiTum for the account's representative code
 * when "Yenile" is pressed.
 */
#include "takiplistesisayfasi.h"

#include "catalogue/aramakolonlari.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/listesayfasi.h"
#include "core/sayfagorunumu.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The two-decimal pattern shared by the quantity and list price columns.
const QString miktarBicimi = QStringLiteral(",0.00;-,0.00");

GridColumn metin(const char *name, const char *field, const char *caption, int width)
{
    return GridColumn::text(QLatin1String(name), QLatin1String(field), s(caption), width);
}

// Returns the first DataGrid under the page, or null before the pages are built.
DataGrid *kurulmusGrid(TfrmListeMain &window, const QString &sayfa)
{
    return window.page(sayfa)->findChild<DataGrid *>();
}

} // namespace

DataGrid *takipListesiGridi(TfrmListeMain &window)
{
    TakipListesiSayfalariniKur(window);
    return kurulmusGrid(window, QStringLiteral("tabTakipListesi"));
}

DataGrid *takipListesiKontrolGridi(TfrmListeMain &window)
{
    TakipListesiSayfalariniKur(window);
    return kurulmusGrid(window, QStringLiteral("tabTakipListesiKontrol"));
}

void TakipListesiSayfalariniKur(TfrmListeMain &window)
{
    // Only the first page's grid is checked, because this one call always builds both pages
    // together.
    if (kurulmusGrid(window, QStringLiteral("tabTakipListesi")))
        return;
    DataGrid *liste = gridSayfasi(window, QStringLiteral("tabTakipListesi"),
                                  QStringLiteral("grdTakipListesiView"));
    liste->setColumns({
        metin("grdTakipListesiViewStokKodu", "stok_kodu", "Stok Kodu", 120),
        metin("grdTakipListesiViewStokAdi", "stok_Adi", "Stok Adı", 260),
        metin("grdTakipListesiViewMarka", "MARKA", "Marka", 110),
        metin("grdTakipListesiViewUreticiKodu", "URETICI_KODU", "Üretici Kodu", 110),
        GridColumn::money(QStringLiteral("grdTakipListesiViewMiktar"), QStringLiteral("miktar"),
                          s("Miktar"), miktarBicimi, 80),
        GridColumn::marker(QStringLiteral("grdTakipListesiViewStokDurum"),
                           QStringLiteral("stok_durum"), s("Stok Durumu"),
                           stokDurumIsaretleri(), 80),
    });
    QAction *sil = liste->contextMenu()->addAction(s("Satır Sil"));
    sil->setObjectName(QStringLiteral("mmTakipListesiSatirSil"));
    gridMenusunuSinirla(liste, false);
    // The delete entry goes through TakipListesiSatirSil, which asks, deletes and reloads.
    QObject::connect(sil, &QAction::triggered, liste, [&window] { TakipListesiSatirSil(window); });
    // The list is read again every time its page comes into view.
    sayfaGorununce(window, QStringLiteral("tabTakipListesi"), liste,
                   [&window] { TakipListesiYukle(window); });

    DataGrid *kontrol = gridSayfasi(
        window, QStringLiteral("tabTakipListesiKontrol"),
        QStringLiteral("grdTakipListesiKontrolView"), QStringLiteral("btnTakipListesiKontrol"),
        s("Yenile"));
    // gridSayfasi creates the button from the name and caption passed above, and it is found again
    // here by that name.
    auto *yenile = window.page(QStringLiteral("tabTakipListesiKontrol"))
                       ->findChild<QPushButton *>(QStringLiteral("btnTakipListesiKontrol"));
    kontrol->setColumns({
        metin("grdTakipListesiKontrolViewCariKod", "cari_kod", "Cari Kod", 100),
        metin("grdTakipListesiKontrolViewCariIsim", "cari_isim", "Cari İsim", 220),
        metin("grdTakipListesiKontrolViewStokKodu", "stok_kodu", "Stok Kodu", 120),
        metin("grdTakipListesiKontrolViewStokAdi", "stok_adi", "Stok Adı", 220),
        metin("grdTakipListesiKontrolViewUreticiKodu", "URETICI_KODU", "Üretici Kodu", 110),
        metin("grdTakipListesiKontrolViewPlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 90),
        GridColumn::dateTime(QStringLiteral("grdTakipListesiKontrolViewKayitZamani"),
                             QStringLiteral("KAYIT_ZAMANI"), s("Kayıt Zamanı"), 130),
        metin("grdTakipListesiKontrolViewMarka", "marka", "Marka", 110),
        GridColumn::number(QStringLiteral("grdTakipListesiKontrolViewStokBakiye"),
                           QStringLiteral("STOK_BAKIYE"), s("Stok Bakiye"),
                           QStringLiteral(",0.;-,0."), 80),
        GridColumn::money(QStringLiteral("grdTakipListesiKontrolViewListeFiat"),
                          QStringLiteral("LISTE_FIAT"), s("Liste Fiyatı"), miktarBicimi, 100),
        GridColumn::number(QStringLiteral("grdTakipListesiKontrolViewMiktar"),
                           QStringLiteral("MIKTAR"), s("Miktar"), QStringLiteral(",0.;-,0."), 70),
    });
    gridMenusunuSinirla(kontrol, true);
    QObject::connect(yenile, &QPushButton::clicked, kontrol,
                     [&window] { btnTakipListesiKontrolClick(window); });
}

void TakipListesiYukle(TfrmListeMain &window)
{
    // Without an open session the grid keeps whatever it showed before.
    if (!oturumAcik(window))
        return;
    takipListesiGridi(window)->setResultSet(window.dataModule()->dbSirket().query(
        QStringLiteral("EXEC ap_TakipListesi :CARIKOD"),
        {{QStringLiteral("CARIKOD"), window.session().ProgramUser->CariKodu}}));
}

void TakipListesiSatirSil(TfrmListeMain &window)
{
    DataGrid *grid = takipListesiGridi(window);
    const int row = grid->currentDataRow();
    // currentDataRow is negative when no row is current; in that case, or with an empty grid or no
    // session, the function ends without asking.
    if (!oturumAcik(window) || grid->gridModel()->dataRowCount() == 0 || row < 0)
        return;
    if (!ShowSorgu(s("Satır silinecek eminmisiniz...")))
        return;
    const GridModel &model = *grid->gridModel();
    // Deletes exactly one watch-list row, chosen by its INCKEYNO key from the current data row.
    window.dataModule()->dbSirket().execute(
        QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"),
        {{QStringLiteral("KEY"), model.dataValue(row, model.fieldIndex(QStringLiteral("INCKEYNO")))}});
    // The grid is reloaded from the database rather than edited in place.
    TakipListesiYukle(window);
}

void btnTakipListesiKontrolClick(TfrmListeMain &window)
{
    if (!oturumAcik(window))
        return;
    // Uses the account's representative code (CariPlasiyerKodu), not the user's own PlasiyerKodu.
    const QString plasiyer = window.session().ProgramUser->CariPlasiyerKodu;
    takipListesiKontrolGridi(window)->setResultSet(window.dataModule()->dbSirket().query(
        QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"),
        {{QStringLiteral("PLASIYERKODU"), plasiyer.isEmpty() ? QVariant() : QVariant(plasiyer)}}));
}
