/*
 * Defines the basket grid's column set and keeps its visibility, captions and colours in step with
 * the product search grid. sepetKolonlari builds the list from the settings. sepetKolonGorunurlugu
 * then copies visibility through the eslesmeler table, carries the status captions across, applies
 * role-based columns and finally the session's view decisions, so each step can override the one
 * before it. sepetStilleriniKur installs the row and cell colour callbacks. Columns are matched by
 * name, not by position, so the names in the list and in the table must agree.
 */
#include "sepetkolonlari.h"

#include "catalogue/aramakolonlari.h"
#include "catalogue/urungrid.h"
#include "core/session.h"
#include "platform/ui/grid/gridmodel.h"

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Two decimals are used for amounts, and three decimals for the net unit prices below.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString fiyatBicimi3 = QStringLiteral(",0.000;-,0.000");

// Basket column -> the product-grid column whose visibility it follows.
struct Eslesme
{
    const char *sepet;
    const char *urun;
};

// Two basket totals follow the same product column as the net prices. Hiding the net cost or the
// cost including tax in the search grid therefore also hides the matching total.
const Eslesme eslesmeler[] = {
    {"grdv_spt_StokKodu", "grdAramaViewstokkodu"},
    {"grdv_spt_StokAdi", "grdAramaViewStokAdi"},
    {"grdv_spt_Resim", "grdAramaViewResim"},
    {"grdv_spt_UreticiKodu", "grdAramaViewUreticiKodu"},
    {"grdv_spt_Marka", "grdAramaViewMarka"},
    {"grdv_spt_Muadil", "grdAramaViewmuadil"},
    {"grdv_spt_StokDurum", "grdAramaViewStokDurumu"},
    {"grdv_spt_StokDurum1", "grdAramaViewStokDurumu1"},
    {"grdv_spt_StokDurum2", "grdAramaViewStokDurumu2"},
    {"grdv_spt_StokDurum3", "grdAramaViewStokDurumu3"},
    {"grdv_spt_FabrikaStok", "grdAramaViewFabrikaStok"},
    {"grdv_spt_Bakiye", "grdAramaViewBakiye"},
    {"grdv_spt_Bakiye1", "grdAramaViewBakiye1"},
    {"grdv_spt_Bakiye2", "grdAramaViewBakiye2"},
    {"grdv_spt_Bakiye3", "grdAramaViewBakiye3"},
    {"grdv_spt_Birim", "grdAramaViewBirim"},
    {"grdv_spt_ListeFiyati", "grdAramaViewListeFiyati"},
    {"grdv_spt_Isk1", "grdAramaViewIsk1"},
    {"grdv_spt_Isk2", "grdAramaViewIsk2"},
    {"grdv_spt_Isk3", "grdAramaViewIsk3"},
    {"grdv_spt_Isk4", "grdAramaViewIsk4"},
    {"grdv_spt_Isk5", "grdAramaViewIsk5"},
    {"grdv_spt_Isk6", "grdAramaViewIsk6"},
    {"grdv_spt_Isk7", "grdAramaViewIsk7"},
    {"grdv_spt_NetMaliyet", "grdAramaViewNetMaliyet"},
    {"grdv_spt_KdvNetMaliyet", "grdAramaViewKDVDahilMaliyet"},
    {"grdv_spt_NetToplam", "grdAramaViewNetMaliyet"},
    {"grdv_spt_KdvliNetToplam", "grdAramaViewKDVDahilMaliyet"},
    {"grdv_spt_RafKodu", "grdAramaViewRafKodu"},
};

GridColumn metin(const char *name, const char *field, const QString &caption, int width)
{
    return GridColumn::text(s(name), s(field), caption, width);
}

GridColumn isaret(const char *name, const char *field, const QString &caption,
                  std::shared_ptr<const IconMarkerMap> markers, int width = 40)
{
    return GridColumn::marker(s(name), s(field), caption, std::move(markers), width);
}

GridColumn para(const char *name, const char *field, const QString &caption, int width = 90,
                const QString &format = tutarBicimi)
{
    return GridColumn::money(s(name), s(field), caption, format, width);
}

GridColumn adet(const char *name, const char *field, const QString &caption, int width = 60)
{
    return GridColumn::number(s(name), s(field), caption, QStringLiteral(",0.;-,0."), width);
}

// Unknown column names are ignored, so a mismatched name silently changes nothing.
void gorunur(GridModel &model, const QString &name, bool visible)
{
    const int column = model.columnIndex(name);
    if (column >= 0)
        model.setColumnVisible(column, visible);
}

} // namespace

QList<GridColumn> sepetKolonlari(const TProperties &p)
{
    QList<GridColumn> c;
    // The editable flag is set only on this column, which makes "Onay" the only column the user
    // can edit.
    GridColumn onay = GridColumn::checkBox(s("grdv_spt_Onay"), s("sp_onay"), s("Onay"), 1, 0, 45);
    onay.editable = true;
    c << onay;
    c << metin("grdv_spt_StokKodu", "stok_kodu", s("Stok Kodu"), 110);
    c << metin("grdv_spt_StokAdi", "STOK_ADI", s("Ürün Adı"), 240);
    // The product grid's image column is reused and renamed so that its eslesmeler entry finds it.
    GridColumn resim = resimKolonu(false);
    resim.name = s("grdv_spt_Resim");
    c << resim;
    c << metin("grdv_spt_Not", "sp_not", s("Not"), 120);
    c << metin("grdv_spt_SepetKayit", "sepet_kayit", s("Sepete atan"), 90);
    c << metin("grdv_spt_UreticiKodu", "uretici_kodu", s("ORJİNAL KODU"), 110);
    c << GridColumn::date(s("grdv_spt_KayitZamani"), s("kayit_zamani"), s("Tarih Saat"), 80);
    c << metin("grdv_spt_Marka", "marka", s("Tedarikçi"), 100);
    GridColumn muadil = isaret("grdv_spt_Muadil", "muadil", s("M"), muadilIsaretleri(true), 30);
    muadil.headerHint = s("Muadillerin gelmesi için çif tıklayınız..");
    c << muadil;
    c << adet("grdv_spt_Miktar", "miktar", s("Miktar"), 60);
    const UrunGridAyarlari ayarlar = UrunGridAyarlari::from(p);
    // The four status columns share one marker table through the shared pointer.
    const auto durumlar = stokDurumIsaretleri(ayarlar.araBasligi);
    c << isaret("grdv_spt_StokDurum", "stok_durum", s("Stok Durumu"), durumlar, 60);
    c << isaret("grdv_spt_StokDurum1", "stok_durum1", s("Durum 1"), durumlar, 60);
    c << isaret("grdv_spt_StokDurum2", "stok_durum2", s("Durum 2"), durumlar, 60);
    c << isaret("grdv_spt_StokDurum3", "stok_durum3", s("Durum 3"), durumlar, 60);
    // Only the value "1" has an icon; any other value has no marker entry.
    c << isaret("grdv_spt_FabrikaStok", "TSTOKDURUM", s("Fabrika Stok"),
                std::make_shared<IconMarkerMap>(IconMarkerMap{
                    {s("1"), {urunGridIkonu(s("fabrika_stok")), s("Tedarikçide stok var"), {}}}}),
                60);
    c << adet("grdv_spt_Bakiye", "STOK_BAKIYE", s("Bakiye"));
    c << adet("grdv_spt_Bakiye1", "STOK_BAKIYE1", s("Bakiye 1"));
    c << adet("grdv_spt_Bakiye2", "STOK_BAKIYE2", s("Bakiye 2"));
    c << adet("grdv_spt_Bakiye3", "STOK_BAKIYE3", s("Bakiye 3"));
    c << metin("grdv_spt_Birim", "olcu_br1", s("Birim"), 50);
    c << para("grdv_spt_ListeFiyati", "Liste_fiat", s("Liste Fiyatı"));
    // For i = 2 this gives grdv_spt_Isk3 on field ORAN3, captioned with the third configured
    // caption. A shorter caption list gives an empty caption through QList::value.
    for (int i = 0; i < 7; ++i) {
        c << GridColumn::number(s("grdv_spt_Isk") + QString::number(i + 1),
                                s("ORAN") + QString::number(i + 1),
                                ayarlar.iskontoBasliklari.value(i), tutarBicimi, 50);
    }
    c << para("grdv_spt_CepIsk", "cep_isk", s("CEP %"), 55);
    c << para("grdv_spt_OzelFiyat", "OZELFIYAT", s("Özel Fiyat"));
    c << para("grdv_spt_NetMaliyet", "NETMALIYET", s("Net Fiyat"), 90, fiyatBicimi3);
    GridColumn kdvli =
        para("grdv_spt_KdvNetMaliyet", "KDVNETMALIYET", s("KDV'li Net Fiyat"), 100, fiyatBicimi3);
    kdvli.bold = true;
    c << kdvli;
    c << para("grdv_spt_NetToplam", "NETTOPLAM", s("Net Toplam"), 100);
    c << para("grdv_spt_KdvliNetToplam", "KDVLINETTOPLAM", s("KDV'li Net Toplam"), 110);
    c << metin("grdv_spt_RafKodu", "raf_kodu", s("Raf Kodu"), 70);
    // The column exists but is hidden here, and sepetKolonGorunurlugu hides it again.
    GridColumn kampanya = adet("grdv_spt_Kampanya", "KAMPANYA", s("KMP"));
    kampanya.visible = false;
    c << kampanya;
    return c;
}

void sepetKolonGorunurlugu(GridModel &sepet, const GridModel &urunGrid, const TProgramUser &user,
                           const TGorunum &gorunum)
{
    for (const Eslesme &e : eslesmeler) {
        const int column = urunGrid.columnIndex(s(e.urun));
        // A product column that is missing leaves the basket column's visibility unchanged.
        if (column >= 0)
            gorunur(sepet, s(e.sepet), urunGrid.column(column).visible);
    }
    // The status columns carry the product grid's captions (warehouse names of some builds).
    for (const char *pair : {"StokDurum", "StokDurum1", "StokDurum2", "StokDurum3"}) {
        const QString stem = s(pair);
        // "StokDurum" is nine characters long, so mid(9) gives "" for the first stem
        // (grdAramaViewStokDurumu) and "1" for "StokDurum1" (grdAramaViewStokDurumu1).
        const QString urunAdi = s("grdAramaViewStokDurumu") + stem.mid(9);
        const int from = urunGrid.columnIndex(urunAdi);
        const int to = sepet.columnIndex(s("grdv_spt_") + stem);
        // An empty product caption keeps the basket's own caption.
        if (from >= 0 && to >= 0 && !urunGrid.column(from).caption.isEmpty())
            sepet.setColumnCaption(to, urunGrid.column(from).caption);
    }
    // These run after the mirroring so role and rights override the product layout.
    // gorunurlukUygula comes last so the session's decisions have the final say.
    gorunur(sepet, s("grdv_spt_CepIsk"), user.isRepresentative());
    gorunur(sepet, s("grdv_spt_OzelFiyat"), user.IsOzelFiyat);
    gorunur(sepet, s("grdv_spt_Kampanya"), false);
    gorunurlukUygula(sepet, gorunum);
}

void sepetStilleriniKur(GridModel &model)
{
    model.setRowStyle([](const GridRow &row, CellStyle &style) {
        // A missing or empty KAMPANYA converts to 0, so such rows keep the default background.
        if (row.value(s("KAMPANYA")).toDouble() > 0)
            style.background = row.model().colors().campaign;
    });
    model.setCellStyle([](const GridRow &row, const GridColumn &column, CellStyle &style) {
        // The case-insensitive prefix matches STOK_BAKIYE and STOK_BAKIYE1 to 3, so all four
        // balance columns are coloured.
        if (column.field.startsWith(s("STOK_BAKIYE"), Qt::CaseInsensitive))
            bakiyeRengi(row.value(column.field), style);
    });
}
