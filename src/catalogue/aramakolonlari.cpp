/*
 * Builds the product search grid's columns and the icon tables its marker columns use. Small
 * helpers wrap GridColumn's factories so each switchable column takes UTF-8 names and starts
 * hidden. aramaKolonlari then lists the columns in a fixed order, taking captions from
 * UrunGridAyarlari, which from() fills out of TProperties. Marker columns look their cell value up
 * in an IconMarkerMap: tables that never vary are built once in function statics and shared, while
 * those depending on a caption or flag are built per call. Two hint functions compute tooltips
 * from the row, one of them from the column placed just before the your-price column.
 */
#include "aramakolonlari.h"

#include "core/properties.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/lazyicon.h"

#include <QHash>

namespace {

// moneyFormat is priceFormat with " TL" after each ';'-separated part; both are the defaults the
// money helper and several columns pass.
const QString moneyFormat = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString priceFormat = QStringLiteral(",0.00;-,0.00");
const QString countFormat = QStringLiteral(",0.;-,0.");

// Decodes a UTF-8 literal; every name, field and Turkish caption below goes through it.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Every helper below passes its column through here, so those columns stay invisible until a
// layout turns them on; columns built straight from a GridColumn factory keep the factory's
// visibility.
GridColumn hidden(GridColumn column)
{
    column.visible = false;
    return column;
}

GridColumn text(const char *name, const char *field, const QString &caption, int width)
{
    return hidden(GridColumn::text(s(name), s(field), caption, width));
}

GridColumn number(const char *name, const char *field, const QString &caption, int width,
                  const QString &format = countFormat)
{
    return hidden(GridColumn::number(s(name), s(field), caption, format, width));
}

GridColumn money(const char *name, const char *field, const QString &caption, int width,
                 const QString &format = moneyFormat)
{
    return hidden(GridColumn::money(s(name), s(field), caption, format, width));
}

GridColumn marker(const char *name, const char *field, const QString &caption,
                  std::shared_ptr<const IconMarkerMap> markers, int width = 40)
{
    return hidden(GridColumn::marker(s(name), s(field), caption, std::move(markers), width));
}

// Only the value "1" has an entry, so a cell holding anything else has no icon to show.
std::shared_ptr<const IconMarkerMap> singleMarker(const char *icon, const QString &hint)
{
    return std::make_shared<const IconMarkerMap>(
        IconMarkerMap{{QStringLiteral("1"), {urunGridIkonu(s(icon)), hint, {}}}});
}

QString amount(double value)
{
    // Built on the first call and reused by both hint functions.
    static const DisplayFormat format(QStringLiteral("###,##0.00"));
    return format.format(value);
}

// "İskonto : %40+10+5", then the net and VAT-inclusive net prices.
QString listeFiyatiIpucu(const GridRow &row)
{
    // These fields must match the seven discount columns' fields in aramaKolonlari.
    static const QStringList rates = {s("oran1"), s("oran2"), s("oran3"), s("oran4"),
                                      s("ORAN5"), s("ORAN6"), s("ORAN7")};
    QStringList shown;
    for (const QString &field : rates) {
        const double rate = row.value(field).toDouble();
        // Zero rates are dropped: with oran1 = 40, oran2 = 10 and the rest 0 the first line reads
        // "İskonto : %40+10"; with all seven at zero it ends right after "%".
        if (rate > 0)
            shown << DisplayFormat::general(rate);
    }
    return s("İskonto : %") + shown.join(u'+') + s("\n\nNet Fiyat : ")
           + amount(row.value(s("netmaliyet")).toDouble()) + s(" TL\nKDV'li Net Fiyat : ")
           + amount(row.value(s("KDVNETMALIYET")).toDouble()) + s(" TL");
}

// The value of the column just before the your-price column (the VAT-inclusive net cost).
QString sizinFiatIpucu(const GridRow &row)
{
    const GridModel &model = row.model();
    // Positional: today this is grdAramaViewKDVDahilMaliyet, because aramaKolonlari appends it
    // right before the your-price column, so moving either column changes what this hint shows.
    const int column = model.columnIndex(s("grdAramaViewSizinFiat")) - 1;
    // A your-price column at index 0 gives -1 here, and there is nothing in front of it to show.
    if (column < 0)
        return QString();
    return amount(model.dataCellValue(row.dataRow(), column).toDouble());
}

} // namespace

UrunGridAyarlari UrunGridAyarlari::from(const TProperties &p)
{
    // Only the captions and muadilVarYok come from the settings; araBasligi keeps its default.
    UrunGridAyarlari a;
    a.stokDurumBasliklari = {p.StokDurumCaption, p.StokDurumCaption1, p.StokDurumCaption2,
                             p.StokDurumCaption3};
    // The seven discount captions, in the order of the discount columns.
    a.iskontoBasliklari = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4,
                           p.IskKolon5, p.IskKolon6, p.IskKolon7};
    a.muadilVarYok = p.MuadilVarYok;
    return a;
}

QIcon urunGridIkonu(const QString &name)
{
    // Registers the urungrid resource before its path is used, so the :/urungrid path resolves
    // whichever function asks for an icon first.
    Q_INIT_RESOURCE(urungrid);
    return lazyFileIcon(QStringLiteral(":/urungrid/icons/%1.svg").arg(name));
}

std::shared_ptr<const IconMarkerMap> stokDurumIsaretleri(const QString &araBasligi)
{
    // Built anew on each call because the 3ARA caption is a parameter; the other six entries never
    // change.
    return std::make_shared<const IconMarkerMap>(IconMarkerMap{
        {s("1VAR"), {urunGridIkonu(s("durum_var")), s("Stok Var"), {}}},
        {s("2KRT"), {urunGridIkonu(s("durum_kritik")), s("Stok Kritik Miktarda"), {}}},
        {s("3YOL"), {urunGridIkonu(s("durum_yol")), s("Stok Tedarik Sürecinde"), {}}},
        {s("4SU"), {urunGridIkonu(s("durum_siparis")), s("Sipariş Üzerine Getirtilir."), {}}},
        {s("5YOK"), {urunGridIkonu(s("durum_yok")), s("Stok Yok"), {}}},
        {s("3ARA"), {urunGridIkonu(s("durum_ara")), araBasligi, {}}},
        {s("3MAL"), {urunGridIkonu(s("durum_malkabul")), s("Mal Kabul Aşamasında."), {}}},
    });
}

std::shared_ptr<const IconMarkerMap> alimIsaretleri()
{
    // A function-local static, built on the first call and returned to every caller. Codes combine
    // the digits of the single entries, so "13" is "bought this year" plus "in the basket".
    static const auto map = std::make_shared<const IconMarkerMap>(IconMarkerMap{
        {s("1"), {urunGridIkonu(s("alim_1")), s("Bu sene almış"), {}}},
        {s("2"), {urunGridIkonu(s("alim_2")), s("Geçen sene almış"), {}}},
        {s("3"), {urunGridIkonu(s("alim_3")), s("Sepette var"), {}}},
        {s("12"), {urunGridIkonu(s("alim_12")), s("Bu Sene ve geçen sene almış"), {}}},
        {s("13"), {urunGridIkonu(s("alim_13")), s("Bu Sene almış ve sepette var"), {}}},
        {s("23"), {urunGridIkonu(s("alim_23")), s("Geçen Sene almış ve sepette var"), {}}},
        {s("123"),
         {urunGridIkonu(s("alim_123")), s("Bu Sene, geçen sene almış ve sepette var"), {}}},
    });
    return map;
}

std::shared_ptr<const IconMarkerMap> muadilIsaretleri(bool muadilVarYok)
{
    // With the flag, the two codes tell stock apart by icon and caption; without it, both codes
    // show the same icon and hint. Nothing is cached here, since the result depends on the flag.
    if (muadilVarYok) {
        return std::make_shared<const IconMarkerMap>(IconMarkerMap{
            {s("1"), {urunGridIkonu(s("muadil_var")), s("Muadili var, stokta mevcut"), {}}},
            {s("2"),
             {urunGridIkonu(s("muadil_yok")), s("Muadili var, stokta mevcut değil"), {}}},
        });
    }
    return std::make_shared<const IconMarkerMap>(IconMarkerMap{
        {s("1"), {urunGridIkonu(s("muadil")), s("Muadili var"), {}}},
        {s("2"), {urunGridIkonu(s("muadil")), s("Muadili var"), {}}},
    });
}

std::shared_ptr<const IconMarkerMap> kampanyaIsaretleri()
{
    static const auto map = std::make_shared<const IconMarkerMap>(IconMarkerMap{
        {s("1"), {urunGridIkonu(s("kampanya_net")), s("Net Fiyat Kampanyası"), {}}},
        {s("2"), {urunGridIkonu(s("kampanya_yuzde")), s("Yüzde Kampanyası"), {}}},
    });
    return map;
}

QIcon stokDurumIkonu(const QString &code)
{
    // Filter items S1..S7 of the stock-status combo map onto the grid's status codes. Any other
    // code is looked up as it is, so "S1" and "1VAR" both give durum_var, while the blank " " item
    // finds no entry and yields a null QIcon.
    static const QHash<QString, QString> filterItems = {
        {s("S1"), s("1VAR")}, {s("S2"), s("2KRT")}, {s("S3"), s("3YOL")}, {s("S4"), s("4SU")},
        {s("S5"), s("5YOK")}, {s("S6"), s("3ARA")}, {s("S7"), s("3MAL")},
    };
    // Uses the default 3ARA caption; only the icon is read here.
    static const auto markers = stokDurumIsaretleri();
    const IconMarkerMap::Marker *marker = markers->find(filterItems.value(code, code));
    return marker ? marker->icon : QIcon();
}

GridColumn resimKolonu(bool katalogGorunum)
{
    // Both branches keep the name grdAramaViewResim, which lets GorunumDegistir swap one for the
    // other in place.
    if (katalogGorunum) {
        return GridColumn::picture(s("grdAramaViewResim"), s("STOK_IMG"), QString(),
                                   QSize(200, 150), 200);
    }
    // Shared by every list-view picture column built after the first call.
    static const auto markers = singleMarker("resim", QString());
    return GridColumn::marker(s("grdAramaViewResim"), s("IMG"), QString(), markers, 42);
}

QList<GridColumn> aramaKolonlari(const UrunGridAyarlari &a)
{
    const QStringList &durum = a.stokDurumBasliklari;
    const QStringList &isk = a.iskontoBasliklari;
    // One status table serves all four stock-status columns.
    const auto durumlar = stokDurumIsaretleri(a.araBasligi);

    QList<GridColumn> c;
    // The picture column comes first and hidden; the search therefore puts the cursor on column 1
    // of the first row.
    c << hidden(resimKolonu(false));
    c << text("grdAramaViewstokkodu", "stok_kodu", s("STOK KODU"), 110);
    c << text("grdAramaViewStokAdi", "stok_adi", s("ÜRÜN ADI"), 260);
    c << marker("grdAramaViewStokNot", "STOKNOT", s("Not"), singleMarker("not", QString()));
    c << text("grdAramaViewUreticiKodu", "uretici_kodu", s("ORJİNAL KODU"), 110);
    c << text("grdAramaViewMarka", "Marka", s("TEDARİKÇİ"), 100);
    c << text("grdAramaViewAciklama", "ACIKLAMA", s("AÇIKLAMA"), 150);
    c << text("grdAramaViewAciklama1", "ACIKLAMA1", QString(), 150);
    c << text("grdAramaViewAciklama2", "ACIKLAMA2", QString(), 150);

    // Built with the factory directly rather than a helper, so unlike its neighbours it is not
    // hidden; it also takes no keyboard focus.
    GridColumn stokIcon = GridColumn::marker(s("grdAramaViewStokIcon"), s("STOKICON"),
                                             s("Alım / Sepet"), alimIsaretleri(), 50);
    stokIcon.focusable = false;
    c << stokIcon;

    c << text("grdAramaViewArac", "arac_marka", s("ARAÇ"), 90);
    GridColumn muadil = marker("grdAramaViewmuadil", "muadil", s("MUADİL"),
                               muadilIsaretleri(a.muadilVarYok), 50);
    muadil.headerHint = s("Muadillerin gelmesi için çif tıklayınız..");
    c << muadil;
    GridColumn tamamlayici = marker("grdAramaViewtamamlayici", "tamamlayici", s("T"),
                                    singleMarker("tamamlayici", QString()), 30);
    tamamlayici.headerHint = s("Tamamlayıcı Ürün");
    // The hint appears only for rows whose tamamlayici value is above zero; other rows get an
    // empty string.
    tamamlayici.hint = [](const GridRow &row) {
        return row.value(s("tamamlayici")).toDouble() > 0 ? s("Tamamlayıcısı var") : QString();
    };
    c << tamamlayici;
    c << marker("grdAramaViewKampanyaAciklama", "KMP_ACIKLAMA", s("KMP"),
                singleMarker("kampanya_not", QString()));

    GridColumn birim = text("grdAramaViewBirim", "olcu_br1", s("BİRİM"), 50);
    birim.alignment = Qt::AlignCenter;
    c << birim;
    c << number("grdAramaViewMinSipAdet", "br1_payda", s("MİN. SİP. ADET"), 70);
    c << number("grdAramaViewKoliAdet", "br2_payda", s("KOLİ ADET"), 60);

    // Captions come by index; QStringList::value gives an empty caption when the settings list is
    // shorter than four.
    c << marker("grdAramaViewStokDurumu", "stok_durum", durum.value(0), durumlar, 60);
    c << marker("grdAramaViewStokDurumu1", "stok_durum1", durum.value(1), durumlar, 60);
    c << marker("grdAramaViewStokDurumu2", "stok_durum2", durum.value(2), durumlar, 60);
    GridColumn durum3 = marker("grdAramaViewStokDurumu3", "", durum.value(3), durumlar, 60);
    // The same text for every row, whatever the row holds.
    durum3.hint = [](const GridRow &) { return s("Temin süresi minumum 15 gündür"); };
    c << durum3;
    c << marker("grdAramaViewFabrikaStok", "TSTOKDURUM", s("Fabrika Stok"),
                singleMarker("fabrika_stok", QString()), 50);
    c << number("grdAramaViewGiris", "GIRISMIK", s("GİRİŞ"), 60);
    c << number("grdAramaViewCikis", "CIKISMIK", s("ÇIKIŞ"), 60);
    // The balance columns reuse the four stock-status captions, pairing each balance with its
    // status column.
    c << number("grdAramaViewBakiye", "stok_bakiye", durum.value(0), 60);
    c << number("grdAramaViewBakiye1", "stok_bakiye1", durum.value(1), 60);
    c << number("grdAramaViewBakiye2", "stok_bakiye2", durum.value(2), 60);
    c << number("grdAramaViewBakiye3", "stok_bakiye3", durum.value(3), 60);
    c << marker("grdAramaViewKampanya", "KAMPANYA", s("KMP"), kampanyaIsaretleri());
    c << money("grdAramaViewDovizFiat", "DOV_FIAT", s("DÖVİZ FİYATI"), 90, priceFormat);
    c << text("grdAramaViewDovizTipi", "DOVIZ_ACIKLAMA", s("DÖVİZ TİPİ"), 70);

    GridColumn liste = money("grdAramaViewListeFiyati", "LISTE_FIAT", s("LİSTE FİYATI"), 90,
                             priceFormat);
    // The tooltip lists the positive discount rates and the net and VAT-inclusive net prices of
    // the row.
    liste.hint = listeFiyatiIpucu;
    c << liste;
    c << money("grdAramaViewKampanyaFiyati", "", s("KAMPANYA FIYATI"), 90, priceFormat);
    c << number("grdAramaViewPuan", "STOKPUAN", s("Puan"), 60);
    c << number("grdAramaViewPuanDeger", "STOKPUANDEGER", s("Stok puan Değeri"), 80);

    // Parallel arrays: entry i of the names, the fields and the discount captions makes one
    // column, and the fields are the same seven that listeFiyatiIpucu reads.
    static const char *const iskNames[] = {"grdAramaViewIsk1", "grdAramaViewIsk2",
                                           "grdAramaViewIsk3", "grdAramaViewIsk4",
                                           "grdAramaViewIsk5", "grdAramaViewIsk6",
                                           "grdAramaViewIsk7"};
    static const char *const iskFields[] = {"oran1", "oran2", "oran3", "oran4",
                                            "ORAN5", "ORAN6", "ORAN7"};
    for (int i = 0; i < 7; ++i)
        c << number(iskNames[i], iskFields[i], isk.value(i), 45);

    c << money("grdAramaViewNetMaliyet", "netmaliyet", s("NET MALİYET"), 100);
    GridColumn kdvli = money("grdAramaViewKDVDahilMaliyet", "KDVNETMALIYET",
                             s("KDV DAHİL NET MALİYET"), 110);
    // The VAT-inclusive net cost is the only bold column.
    kdvli.bold = true;
    c << kdvli;
    // Must stay right after the VAT-inclusive net cost column, which sizinFiatIpucu reads by
    // position.
    GridColumn sizin = money("grdAramaViewSizinFiat", "sizin_fiat", s("SATIŞ FİYATINIZ"), 100);
    sizin.hint = sizinFiatIpucu;
    c << sizin;
    c << text("grdAramaViewRafKodu", "raf_kodu", s("Raf Kodu"), 70);
    return c;
}
