/*
 * Builds the fixed catalogue of report pages for the areas Stok, Plasiyer and SatisDestek. Each
 * page spec pairs a stored-procedure statement with named parameters and the source of each value.
 * It also holds the inputs the page asks for, its grid columns, footers, row action and export
 * entry. sayfa, girdiler and aktar fill the shared fields and derive component names from the
 * page's short name. Columns come from the chainable Kolonlar builder, which prefixes every
 * component with the grid name. Only the FAracMarka property changes the result.
 */
#include "raporkatalogu.h"

#include "catalogue/aramakolonlari.h"
#include "core/properties.h"

namespace {

// Decodes the literal as UTF-8, so captions with letters such as "ü" or "İ" keep them.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Used by every money column (tutar) and also by the Yuzde number column of the Tahsilat page.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");
// Used by every number column that Kolonlar::miktar adds.
const QString miktarBicimi = QStringLiteral(",0.;-,0.");
// Used by every footer sum in this catalogue.
const QString dipBicimi = QStringLiteral("#,###.##");

// Columns of one grid: component names are the grid's name followed by a stem.
class Kolonlar
{
public:
    // Every column added through this builder is named after this grid.
    explicit Kolonlar(const QString &grid)
        : m_grid(grid)
    {
    }

    // On grid "grdBugunView", ad("StokKodu") gives "grdBugunViewStokKodu". Footers elsewhere
    // rebuild names the same way, so a stem must match in both places.
    QString ad(const char *stem) const { return m_grid + QLatin1String(stem); }

    // Each adder appends one column and returns the builder so calls chain. Default widths are 100
    // for text, money and date, 80 for numbers and 140 for date-time.
    Kolonlar &metin(const char *stem, const char *field, const char *caption, int width = 100)
    {
        m_list << GridColumn::text(ad(stem), s(field), s(caption), width);
        return *this;
    }
    Kolonlar &tutar(const char *stem, const char *field, const char *caption, int width = 100)
    {
        m_list << GridColumn::money(ad(stem), s(field), s(caption), tutarBicimi, width);
        return *this;
    }
    Kolonlar &miktar(const char *stem, const char *field, const char *caption, int width = 80)
    {
        m_list << GridColumn::number(ad(stem), s(field), s(caption), miktarBicimi, width);
        return *this;
    }
    Kolonlar &tarih(const char *stem, const char *field, const char *caption, int width = 100)
    {
        m_list << GridColumn::date(ad(stem), s(field), s(caption), width);
        return *this;
    }
    Kolonlar &zaman(const char *stem, const char *field, const char *caption, int width = 140)
    {
        m_list << GridColumn::dateTime(ad(stem), s(field), s(caption), width);
        return *this;
    }
    // A marker column of fixed width 80 that maps the field's values through
    // stokDurumIsaretleri().
    Kolonlar &stokDurumu(const char *stem, const char *field, const char *caption)
    {
        m_list << GridColumn::marker(ad(stem), s(field), s(caption), stokDurumIsaretleri(), 80);
        return *this;
    }
    // Must follow an adder, because it hides the column added last. In urunKolonlari it hides
    // AracMarka, and for BugunGiren it hides BugunMiktar.
    Kolonlar &gizli()
    {
        m_list.last().visible = false;
        return *this;
    }
    // Returns a copy of the list.
    QList<GridColumn> liste() const { return m_list; }

private:
    QString m_grid;
    QList<GridColumn> m_list;
};

// Built on the first call and then shared by every product grid. An IMG value of "1" shows the
// picture icon, and other values have no entry in the map.
std::shared_ptr<const IconMarkerMap> resimIsareti()
{
    static const auto map = std::make_shared<const IconMarkerMap>(
        IconMarkerMap{{QStringLiteral("1"), {urunGridIkonu(QStringLiteral("resim")), {}, {}}}});
    return map;
}

// Selects which extra columns urunKolonlari adds; each value is used by exactly one page.
enum class UrunListesi { BugunGiren, CokSatan, Hareketsiz, FiyatDegisen };

// The four product lists: picture, code, name, maker code, status (or balance), brand, vehicle
// makes (builds that show them), list price.
QList<GridColumn> urunKolonlari(const QString &grid, UrunListesi liste, bool aracMarka)
{
    Kolonlar k(grid);
    k.metin("StokKodu", "stok_kodu", "Stok Kodu", 120)
        .metin("StokAdi", "stok_adi", "Ürün Adı", 260)
        .metin("UreticiKodu", "URETICI_KODU", "Üretici Kodu", 120);
    // The Hareketsiz list shows a numeric stock balance where the other three show the status
    // marker.
    if (liste == UrunListesi::Hareketsiz)
        k.miktar("StokBakiye", "stok_bakiye", "Stok Bakiye");
    else
        k.stokDurumu("StokDurum", "stok_durum", "Stok Durum");
    // AracMarka is always added so the column set stays the same; the gizli() below hides it when
    // the build shows no vehicle makes.
    k.metin("Marka", "marka", "Marka", 110).metin("AracMarka", "arac_marka", "Araç", 140);
    if (!aracMarka)
        k.gizli();
    // Adding the previous price before the list price puts the two prices side by side.
    if (liste == UrunListesi::FiyatDegisen)
        k.tutar("OncekiFiyat", "FIAT1", "Önceki Fiyat");
    k.tutar("ListeFiyati", "LISTE_FIAT", "Liste Fiyatı ");
    // The hidden quantity column is the last column of the BugunGiren list.
    if (liste == UrunListesi::BugunGiren)
        k.miktar("BugunMiktar", "STHAR_GCMIK", "Bakiye").gizli();
    QList<GridColumn> columns = k.liste();
    // The picture column is prepended after the builder is done, so it comes first. Its name is
    // built by hand because Kolonlar has no marker adder that takes a map. FiyatDegisen, for
    // example, gives 9 columns: Resim, StokKodu, StokAdi, UreticiKodu, StokDurum, Marka,
    // AracMarka, OncekiFiyat, ListeFiyati.
    columns.prepend(GridColumn::marker(grid + QStringLiteral("Resim"), QStringLiteral("IMG"),
                                       QStringLiteral("Resim"), resimIsareti(), 46));
    return columns;
}

// Shared by the MarkaSatis, PlsMarkaAnaliz and MarkaAnaliz pages, each on its own grid name.
QList<GridColumn> markaKolonlari(const QString &grid)
{
    return Kolonlar(grid)
        .metin("Marka", "marka", "MARKA", 200)
        .tutar("SatisTutari", "satis_tutari", "SATIŞ TUTARI", 140)
        .liste();
}

// Shared by the PlsPrim and TumPlsPrim pages, which run the same statement.
QList<GridColumn> primKolonlari(const QString &grid)
{
    return Kolonlar(grid)
        .metin("Tipi", "TIPI", "Tipi")
        .metin("BelgeNo", "BELGE_NO", "Belge No")
        .tarih("Tarih", "TARIH", "Tarih")
        .metin("CariKod", "CARI_KOD", "Cari Kod")
        .metin("CariIsim", "CARI_ISIM", "Cari İsim", 250)
        .metin("Aciklama", "ACIKLAMA", "Açıklama", 150)
        .tutar("Tutar", "TUTAR", "Tutar")
        .tutar("Prim", "PRIM", "Prim")
        .liste();
}

QList<FooterItem> primDipleri(const QString &grid)
{
    // Both footers point at the Tutar and Prim columns by the names Kolonlar gives them. Renaming
    // either stem in primKolonlari silently detaches its footer.
    return {FooterItem::sum(grid + QStringLiteral("Tutar"), dipBicimi, QStringLiteral("Toplam")),
            FooterItem::sum(grid + QStringLiteral("Prim"), dipBicimi, QStringLiteral("Toplam"))};
}

// The open ERP order lines: ready to ship (with status and balance) or not (with the quantity
// on supplier orders).
QList<GridColumn> sevkKolonlari(const QString &grid, bool hazir)
{
    Kolonlar k(grid);
    // These 14 columns are common to both lists.
    k.metin("Bolge", "kod1", "Bölge")
        .metin("PlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 95)
        .metin("CariKod", "CARI_KOD", "Cari Kod")
        .metin("CariIsim", "CARI_ISIM", "Cari İsim", 220)
        .metin("SiparisNo", "fisno", "Siparis No", 130)
        .tarih("Tarih", "TARIH", "Tarih")
        .metin("StokKodu", "STOK_KODU", "Stok Kodu", 120)
        .metin("StokAdi", "STOK_ADI", "Stok Adı", 220)
        .metin("UreticiKodu", "URETICI_KODU", "Üretici Kodu", 110)
        .metin("Marka", "MARKA", "Marka")
        .metin("GrupKodu", "GRUP_KODU", "Grup Kodu", 80)
        .metin("Kod1", "KOD_1", "Kod 1", 70)
        .metin("Kod2", "KOD_2", "Kod 2", 70)
        .metin("Kod3", "KOD_3", "Kod 3", 70);
    // Status and balance come before the quantities only on the ready list.
    if (hazir)
        k.metin("Durumu", "durumu", "Durumu", 70).miktar("Bakiye", "BAKIYE", "Bakiye");
    k.miktar("Miktar", "miktar", "Sipariş Miktarı")
        .miktar("Teslim", "TESLIMMIK", "Sevk Edilen")
        .miktar("Kalan", "KALANMIK", "Kalan Miktar");
    // Both lists end with KalanTutar under different captions and widths. The other list also
    // shows the supplier-order quantity, so the ready list has 20 columns and the other 19.
    if (hazir)
        k.tutar("KalanTutar", "kalantutar", "Kalan Tutar");
    else
        k.miktar("SaticiSiparis", "stok_satsipmik", "Satıcı Siparişi")
            .tutar("KalanTutar", "kalantutar", "Kalan Sip. Tutarı", 110);
    return k.liste();
}

using P = RaporParametresi;
using K = ParametreKaynagi;

// Fills the fields every page shares and derives the grid name from the short name: ad "Bugun"
// gives "grdBugunView". Columns must be built after this call from p.grid. Each parameter pairs a
// placeholder name in the statement (":CARIKOD" matches "CARIKOD") with the source of its value.
ReportPageSpec sayfa(RaporAlani alan, const char *tab, const char *caption, const char *ad,
                     const char *buton, const char *statement, QList<RaporParametresi> params)
{
    ReportPageSpec p;
    p.alan = alan;
    p.tab = s(tab);
    p.caption = s(caption);
    p.ad = s(ad);
    p.buton = s(buton);
    p.statement = s(statement);
    p.parametreler = std::move(params);
    p.grid = QStringLiteral("grd%1View").arg(p.ad);
    return p;
}

void girdiler(ReportPageSpec &p, QList<RaporGirdisi> inputs)
{
    p.girdiler = std::move(inputs);
    // The button caption depends on the inputs, so pages without inputs still call this with an
    // empty list to get "Yenile". With inputs the caption is "Getir".
    p.butonBasligi = p.girdiler.isEmpty() ? QStringLiteral("Yenile") : QStringLiteral("Getir");
}

void aktar(ReportPageSpec &p, RaporAktarimi kind, const char *entry = nullptr,
           const char *menu = nullptr)
{
    p.aktarim = kind;
    // Without explicit names the entry is "mm<ad>Excel" and the menu "pm<ad>". For ad
    // "HareketsizStok" that gives "mmHareketsizStokExcel" and "pmHareketsizStok".
    p.aktarimAdi = entry ? s(entry) : QStringLiteral("mm%1Excel").arg(p.ad);
    p.menu = menu ? s(menu) : QStringLiteral("pm%1").arg(p.ad);
}

// Three pages, in this order: Bugun, EnCokSatan, MarkaSatis.
QList<ReportPageSpec> stokAlani(bool aracMarka)
{
    const auto alan = RaporAlani::Stok;
    QList<ReportPageSpec> pages;

    // The account code and both dates of the Tarihler input fill the three placeholders.
    ReportPageSpec bugun = sayfa(alan, "tabBugunGiren", "Bugün Giren Ürünler", "Bugun", "btnGetir",
                                 "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON",
                                 {{s("CARIKOD"), K::CariKodu},
                                  {s("ILK"), K::BaslangicTarihi},
                                  {s("SON"), K::BitisTarihi}});
    girdiler(bugun, {RaporGirdisi::Tarihler});
    // Index 0 captions the start date and index 1 the end date.
    bugun.tarihBasliklari[0] = s("Başlangıç Tarihi");
    bugun.tarihBasliklari[1] = s("Bitiş Tarihi");
    bugun.enFazlaGun = 10;
    bugun.columns = urunKolonlari(bugun.grid, UrunListesi::BugunGiren, aracMarka);
    bugun.eylem = RaporEylemi::Urun;
    // The entry name is given explicitly because it does not follow the "mm<ad>Excel" pattern,
    // which would give "mmBugunExcel".
    aktar(bugun, RaporAktarimi::Grid, "mmBugungiren");
    bugun.aktarimGizli = true;
    pages << bugun;

    ReportPageSpec cok = sayfa(alan, "tabEnCokSatan", "En Çok Satan Ürünler", "EnCokSatan",
                               "btnEnCokSatan", "EXEC ap_CokSatan :CARIKOD",
                               {{s("CARIKOD"), K::CariKodu}});
    // No inputs, so the button reads "Yenile" and the only parameter comes from the account code.
    girdiler(cok, {});
    cok.columns = urunKolonlari(cok.grid, UrunListesi::CokSatan, aracMarka);
    cok.eylem = RaporEylemi::Urun;
    aktar(cok, RaporAktarimi::Grid, "mmEnCokSatan");
    cok.aktarimGizli = true;
    pages << cok;

    ReportPageSpec marka = sayfa(alan, "tabMarkaSatis", "Marka Satış Analizi", "MarkaSatis",
                                 "btnMarkaSatis",
                                 "EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH",
                                 {{s("CARIKOD"), K::CariKodu},
                                  {s("STARTMONTH"), K::BaslangicAyi},
                                  {s("ENDMONTH"), K::BitisAyi}});
    girdiler(marka, {RaporGirdisi::Aylar});
    marka.bekleme = true;
    marka.columns = markaKolonlari(marka.grid);
    // The detail grid runs its own statement with the same three placeholders as the master. Its
    // grid name is given explicitly, since sayfa does not build it.
    ReportDetailSpec detay;
    detay.statement = s("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH");
    detay.grid = s("grdMarkaSatisDetayView");
    detay.columns = Kolonlar(detay.grid)
                        .metin("StokKodu", "STOK_KODU", "Stok Kodu", 120)
                        .metin("StokAdi", "STOK_ADI", "Stok Adı", 260)
                        .miktar("Miktar", "MIKTAR", "Toplam Miktar", 100)
                        .liste();
    // Master and detail rows are matched on the same field name, MARKA.
    detay.masterField = detay.detailField = s("MARKA");
    marka.detail = detay;
    aktar(marka, RaporAktarimi::Grid, "mmMarkaSatis");
    marka.aktarimGizli = true;
    pages << marka;
    return pages;
}

QList<ReportPageSpec> plasiyerAlani(bool aracMarka)
{
    const auto alan = RaporAlani::Plasiyer;
    QList<ReportPageSpec> pages;

    // The rep code here comes from PlasiyerKapsami, unlike the pages that use PlasiyerDegersiz or
    // SecilenPlasiyer.
    ReportPageSpec analiz = sayfa(alan, "tabPlsSiparisAnaliz", "Plasiyer Sipariş Analiz",
                                  "PAnaliz", "btnPAnalizGetir",
                                  "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS",
                                  {{s("PLASIYERKODU"), K::PlasiyerKapsami},
                                   {s("BASLANGIC"), K::BaslangicTarihi},
                                   {s("BITIS"), K::BitisTarihi}});
    girdiler(analiz, {RaporGirdisi::Tarihler});
    analiz.columns = Kolonlar(analiz.grid)
                         .metin("Bolge", "KOD1", "Bölge")
                         .metin("SiparisNo", "siparis_no", "Siparis No", 80)
                         .metin("PlsKodu", "PLSKODU", "Cari Plasiyer Kodu", 120)
                         .metin("CariKod", "cari_kod", "Cari Kod")
                         .metin("CariIsim", "cari_isim", "Cari İsim", 220)
                         .tarih("Tarih", "tarih", "Tarih")
                         .metin("SevkTipi", "SEVKTIPI", "Sevk Tipi", 70)
                         .metin("SevkFirma", "SEVKFIRMA", "Sevk Firma")
                         .metin("EntegreNo", "entegre_no", "Entegre No", 130)
                         .metin("Onaylanmis", "onaylanmis", "Onaylanmışmı?", 100)
                         .metin("Plasiyermi", "plasiyermi", "Plasiyermi?", 80)
                         .metin("PlasiyerKodu", "plasiyer_kodu", "Plasiyer Kodu", 95)
                         .tutar("GenelToplam", "genel_toplam", "Genel Toplam")
                         .metin("Mesaj", "siparis_not", "Mesaj", 160)
                         .metin("Yanit", "siparis_yanit", "Yanıt", 160)
                         .liste();
    ReportDetailSpec detay;
    detay.statement = s("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS");
    detay.grid = s("grdPAnalizDetayView");
    Kolonlar k(detay.grid);
    k.metin("StokKodu", "stok_kodu", "Stok Kodu", 120)
        .metin("StokAdi", "stok_adi", "Stok Adı", 220)
        .metin("CariKodu", "CARI_KODU", "Cari Kodu")
        .miktar("Miktar", "miktar", "Miktar", 60)
        .stokDurumu("StokDurum", "STOK_DURUM", "Stok Durumu");
    // Six money columns of width 50 built from a table. They sit between StokDurum and Kaydeden,
    // giving the detail grid 17 columns.
    const char *const iskontolar[][3] = {{"Isk1", "ISK1", "İsk 1"}, {"Isk2", "ISK2", "İsk 2"},
                                         {"Isk3", "ISK3", "İsk 3"}, {"Isk4", "ISK4", "İsk 4"},
                                         {"Isk5", "ISK5", "İsk 5"}, {"Isk6", "ISK6", "İsk 6"}};
    for (const auto &isk : iskontolar)
        k.tutar(isk[0], isk[1], isk[2], 50);
    k.metin("Kaydeden", "KAYIT_ID", "Kaydeden", 90)
        .metin("Gonderen", "GONDEREN_ID", "Gönderen", 90)
        .tutar("NetFiyat", "net_fiat", "Net Fiyat")
        .tutar("NetTutar", "nettutar", "Net Tutar")
        .tutar("KdvNetTutar", "kdvnettutar", "Kdv Dahil Net Tutar ", 120);
    detay.columns = k.liste();
    // Master and detail are matched on siparis_no.
    detay.masterField = detay.detailField = s("siparis_no");
    analiz.detail = detay;
    // The only page here that exports through RaporAktarimi::Gorunum, with both the entry and the
    // menu named explicitly.
    aktar(analiz, RaporAktarimi::Gorunum, "mmPAnalizExcel", "pmSiparisAnaliz");
    pages << analiz;

    // The day count typed in the GunSayisi input fills DAY.
    ReportPageSpec hareketsiz = sayfa(alan, "tabHareketsizStok", "Hareketsiz Stok",
                                      "HareketsizStok", "btnHareketsiz",
                                      "EXEC ap_HareketsizStok :CARIKOD,:DAY",
                                      {{s("CARIKOD"), K::CariKodu}, {s("DAY"), K::GunSayisi}});
    girdiler(hareketsiz, {RaporGirdisi::GunSayisi});
    hareketsiz.gunBasligi = s("Belirtilen gün içinde hareketsiz stok");
    // The day input starts at 30 for this page and at 10 for FiyatDegisen.
    hareketsiz.varsayilanGun = 30;
    hareketsiz.columns = urunKolonlari(hareketsiz.grid, UrunListesi::Hareketsiz, aracMarka);
    hareketsiz.eylem = RaporEylemi::Urun;
    aktar(hareketsiz, RaporAktarimi::Grid);
    pages << hareketsiz;

    ReportPageSpec degisen = sayfa(alan, "tabFiyatDegisen", "Fiyatı Değişen Ürünler",
                                   "FiyatDegisen", "btnDegisenGetir",
                                   "EXEC ap_FiyatiDegisen :CARIKOD,:DAY",
                                   {{s("CARIKOD"), K::CariKodu}, {s("DAY"), K::GunSayisi}});
    girdiler(degisen, {RaporGirdisi::GunSayisi});
    degisen.gunBasligi = s("Belirtilen Gün içinde Fiyatı değişenler");
    degisen.varsayilanGun = 10;
    degisen.columns = urunKolonlari(degisen.grid, UrunListesi::FiyatDegisen, aracMarka);
    degisen.eylem = RaporEylemi::Urun;
    pages << degisen;

    // The rep code comes from PlasiyerDegersiz, and the two dates fill BASLAMA and BITIS.
    ReportPageSpec pos = sayfa(alan, "tabPlsSanalPos", "Sanal POS Raporu", "PlsSanalPos",
                               "btnPlsSanalPos",
                               "EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS",
                               {{s("PLASIYERKODU"), K::PlasiyerDegersiz},
                                {s("BASLAMA"), K::BaslangicTarihi},
                                {s("BITIS"), K::BitisTarihi}});
    girdiler(pos, {RaporGirdisi::Tarihler});
    pos.columns = Kolonlar(pos.grid)
                      .metin("CariKod", "cari_kod", "Cari Kod")
                      .metin("CariIsim", "cari_isim", "Cari İsim", 300)
                      .metin("Plasiyer", "PLASIYER_KODU", "Plasiyer")
                      .zaman("Tarih", "ISLEMTARIHI", "Tarih", 140)
                      .metin("Banka", "BANKAADI", "Banka", 120)
                      .metin("Taksit", "TAKSITSAYISI", "Taksit", 40)
                      .metin("KartSahibi", "KARTUZERINDEKIISIM", "Kart Sahibi")
                      .metin("Is3D", "IS3D", "3D", 40)
                      .tutar("Tutar", "TUTAR", "Tutar", 80)
                      .liste();
    // The footer name is built like Kolonlar's, grid plus "Tutar", so it points at the last
    // column.
    pos.footers = {
        FooterItem::sum(pos.grid + QStringLiteral("Tutar"), dipBicimi, QStringLiteral("Toplam"))};
    pages << pos;

    ReportPageSpec prim = sayfa(alan, "tabPlasiyerPrim", "Plasiyer Prim Hesabı", "PlsPrim",
                                "btnPlasiyerPrim",
                                "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS",
                                {{s("PLASIYERKODU"), K::PlasiyerDegersiz},
                                 {s("BASLAMA"), K::BaslangicTarihi},
                                 {s("BITIS"), K::BitisTarihi}});
    girdiler(prim, {RaporGirdisi::Tarihler});
    // The date range starts as the current year instead of the page default.
    prim.varsayilanTarih = VarsayilanTarih::BuYil;
    prim.columns = primKolonlari(prim.grid);
    prim.footers = primDipleri(prim.grid);
    // Rows of this page trigger the PrimFaturasi action.
    prim.eylem = RaporEylemi::PrimFaturasi;
    aktar(prim, RaporAktarimi::Grid, "mmPlsPrimExcel", "pmPlsPrim");
    pages << prim;

    // Runs the same statement as the SatisDestek MarkaAnaliz page, but the rep code comes from
    // PlasiyerKapsami here.
    ReportPageSpec plsMarka = sayfa(alan, "tabPlsMarkaAnaliz", "Marka Satış Analizi",
                                    "PlsMarkaAnaliz", "btnMarkaPlasiyer",
                                    "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH",
                                    {{s("PLASIYERKODU"), K::PlasiyerKapsami},
                                     {s("STARTMONTH"), K::BaslangicAyi},
                                     {s("ENDMONTH"), K::BitisAyi}});
    girdiler(plsMarka, {RaporGirdisi::Aylar});
    plsMarka.bekleme = true;
    plsMarka.timeout = 60;
    plsMarka.columns = markaKolonlari(plsMarka.grid);
    aktar(plsMarka, RaporAktarimi::Grid);
    pages << plsMarka;

    // Despite the names BAS and BIT, these placeholders are filled from the month inputs.
    ReportPageSpec tahsilat = sayfa(alan, "tabTahsilatAnalizi", "Tahsilat ve İade Analizi",
                                    "TahsilatAnalizi", "btnTahsilatAnalizi",
                                    "EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT",
                                    {{s("PLASIYERKODU"), K::PlasiyerKapsami},
                                     {s("BAS"), K::BaslangicAyi},
                                     {s("BIT"), K::BitisAyi}});
    girdiler(tahsilat, {RaporGirdisi::Aylar});
    tahsilat.columns =
        Kolonlar(tahsilat.grid)
            .metin("Islem", "ISLEM", "Tahsilat ve İadenin Toplam satışa Oranı", 260)
            .liste();
    // Added outside the builder because Kolonlar::miktar always uses miktarBicimi, while this
    // number column needs tutarBicimi and width 80.
    tahsilat.columns << GridColumn::number(tahsilat.grid + QStringLiteral("Yuzde"),
                                           QStringLiteral("MIKTAR"), QStringLiteral("Yüzde"),
                                           tutarBicimi, 80);
    pages << tahsilat;

    ReportPageSpec arama = sayfa(alan, "tabAramaSorgulama", "Arama Sorgulama", "AramaSorgulama",
                                 "btnSorguGetir", "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH",
                                 {{s("PLAKODU"), K::PlasiyerKapsami},
                                  {s("BASTARIH"), K::BaslangicTarihi},
                                  {s("BITTARIH"), K::BitisTarihi}});
    girdiler(arama, {RaporGirdisi::Tarihler});
    // The date range starts as the current year, as on the PlsPrim page.
    arama.varsayilanTarih = VarsayilanTarih::BuYil;
    arama.columns = Kolonlar(arama.grid)
                        .metin("CariKodu", "KULLID", "Cari Kodu")
                        .metin("CariIsim", "cari_isim", "Cari İsim", 250)
                        .zaman("Zamani", "ZAMANI", "Arama Zamanı")
                        .metin("Kisit", "KISIT1", "Arama Kısıtı", 200)
                        .miktar("Sonuc", "SONUC", "Sonuç", 60)
                        .liste();
    aktar(arama, RaporAktarimi::Grid);
    pages << arama;

    // The company fills COMPANY. With no inputs, the button reads "Yenile".
    ReportPageSpec online = sayfa(alan, "tabOnlineMusteri", "Online Müşteri", "OnlineMusteri",
                                  "btnUpdate", "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY",
                                  {{s("PLASIYERKODU"), K::PlasiyerKapsami},
                                   {s("COMPANY"), K::Firma}});
    girdiler(online, {});
    online.columns = Kolonlar(online.grid)
                         .metin("CariKodu", "cari_kod", "Cari Kodu")
                         .metin("CariAdi", "cari_isim", "Cari Adı", 250)
                         .metin("Ip", "UIP", "İp Adresi", 110)
                         .metin("Terminal", "UTERM", "Terminal", 60)
                         .metin("Versiyon", "UVERSIYON", "Versiyon", 80)
                         .miktar("SorguAdedi", "SORGU_SAYISI", "Sorgu Adedi")
                         .miktar("AktifSure", "AKTIF_SURE", "Aktif Sure (dk)", 90)
                         .zaman("Baslangic", "UTIME", "Bağlantı Başlangıcı")
                         .metin("Sure", "PERIOD", "Süre", 60)
                         .liste();
    pages << online;

    // The only parameter is the rep code from PlasiyerDegersiz.
    ReportPageSpec irsaliye = sayfa(alan, "tabPlasiyerIrsaliye", "Bekleyen İrsaliyeler",
                                    "Irsaliye", "btnPlasiyerIrsaliye",
                                    "EXEC ap_PlsIrsaliye :PLASIYERKODU",
                                    {{s("PLASIYERKODU"), K::PlasiyerDegersiz}});
    girdiler(irsaliye, {});
    irsaliye.columns = Kolonlar(irsaliye.grid)
                           .tarih("Tarih", "TARIH", "Tarih")
                           .metin("BelgeNo", "FATIRS_NO", "Belge No")
                           .metin("SevkTipi", "ACIK4", "Sevk Tipi", 200)
                           .metin("CariKodu", "CARI_KODU", "Cari Kod", 140)
                           .metin("CariIsim", "CARI_ISIM", "Cari İsim", 300)
                           .metin("SevkNo", "ACIKLAMA", "Sevk No", 60)
                           .miktar("KalemAdedi", "FATKALEM_ADEDI", "Kalem Adedi", 50)
                           .tutar("GenelToplam", "GENELTOPLAM", "Genel toplam", 120)
                           .liste();
    // The first footer sums GenelToplam; the second counts rows on the Tarih column.
    irsaliye.footers = {FooterItem::sum(irsaliye.grid + QStringLiteral("GenelToplam"), dipBicimi,
                                        QStringLiteral("Toplam")),
                        FooterItem::count(irsaliye.grid + QStringLiteral("Tarih"),
                                          QStringLiteral("Adet"))};
    // Rows of this page trigger the IrsaliyeFaturasi action.
    irsaliye.eylem = RaporEylemi::IrsaliyeFaturasi;
    // The premium page's menu.
    aktar(irsaliye, RaporAktarimi::Grid, "mmIrsaliyeExcel", "pmPlsPrim");
    pages << irsaliye;
    return pages;
}

// Five pages, in this order: SHSL, SevkEdilemeyen, TumPlsPrim, KritikStok, MarkaAnaliz.
QList<ReportPageSpec> satisDestekAlani()
{
    const auto alan = RaporAlani::SatisDestek;
    QList<ReportPageSpec> pages;

    // The statement has no placeholders, so the parameter list is empty.
    ReportPageSpec hazir = sayfa(alan, "tabSevkeHazir", "Sevke Hazır", "SHSL", "btnSevkHazir",
                                 "EXEC ap_SevkeHazirStok", {});
    girdiler(hazir, {});
    hazir.columns = sevkKolonlari(hazir.grid, true);
    hazir.eylem = RaporEylemi::SevkeHazir;
    aktar(hazir, RaporAktarimi::Grid);
    pages << hazir;

    ReportPageSpec edilemeyen = sayfa(alan, "tabSevkEdilemeyen", "Sevk Edilemeyen",
                                      "SevkEdilemeyen", "btnSevkEdilemeyen",
                                      "EXEC ap_SevkEdilemeyenStok", {});
    girdiler(edilemeyen, {});
    // Built with hazir false, so this grid shows the supplier-order quantity instead of the status
    // and balance.
    edilemeyen.columns = sevkKolonlari(edilemeyen.grid, false);
    aktar(edilemeyen, RaporAktarimi::Grid);
    pages << edilemeyen;

    // Runs the same statement as the PlsPrim page, but the rep code comes from SecilenPlasiyer,
    // the rep picked in the cmbPlsPrim combo.
    ReportPageSpec tumPrim = sayfa(alan, "tabTumPlsPrim", "Tüm Plasiyer Prim Hesabı", "TumPlsPrim",
                                   "btnTumPlsPrim",
                                   "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS",
                                   {{s("PLASIYERKODU"), K::SecilenPlasiyer},
                                    {s("BASLAMA"), K::BaslangicTarihi},
                                    {s("BITIS"), K::BitisTarihi}});
    // The rep input is listed before the dates here, while MarkaAnaliz lists its months first.
    girdiler(tumPrim, {RaporGirdisi::Plasiyer, RaporGirdisi::Tarihler});
    tumPrim.plasiyerSecici = s("cmbPlsPrim");
    // A rep must be chosen; the page's own flag records this, as it does for MarkaAnaliz.
    tumPrim.plasiyerGerekir = true;
    tumPrim.varsayilanTarih = VarsayilanTarih::BuYil;
    tumPrim.columns = primKolonlari(tumPrim.grid);
    tumPrim.footers = primDipleri(tumPrim.grid);
    aktar(tumPrim, RaporAktarimi::Grid);
    pages << tumPrim;

    ReportPageSpec kritik = sayfa(alan, "tabKritikStok", "Kritik Stok Raporu", "KritikStok",
                                  "btnKritikStok", "EXEC ap_KritikStok", {});
    girdiler(kritik, {});
    // Seventeen columns built directly, with no picture column and no row action.
    kritik.columns = Kolonlar(kritik.grid)
                         .metin("StokKodu", "STOK_KODU", "Stok Kodu", 120)
                         .metin("StokAdi", "STOK_ADI", "Stok Adı", 220)
                         .metin("UreticiKodu", "URETICI_KODU", "Üretici Kodu", 110)
                         .metin("Marka", "MARKA", "Marka")
                         .metin("Kod2", "KOD_2", "Kod 2", 70)
                         .metin("Kod3", "KOD_3", "Kod 3", 70)
                         .miktar("GirisMik", "GIRIS_MIK", "Giriş Mik.")
                         .miktar("CikisMik", "CIKIS_MIK", "Çıkış Mik.")
                         .miktar("StokBakiye", "STOK_BAKIYE", "Stok Bakiye")
                         .miktar("Asgari", "asgari_stok", "Asgari Miktar")
                         .miktar("Azami", "AZAMI_STOK", "Azami Miktar")
                         .miktar("MusteriSiparis", "STOK_MUSSIPMIK", "Müşteri Sipariş")
                         .miktar("SaticiSiparis", "stok_satsipmik", "Satıcı Sipariş")
                         .tutar("ListeFiyati", "SATIS_FIAT1", "Liste Fiyatı")
                         .tutar("KampanyaFiyati", "SATIS_FIAT2", "Kampanya Fiyat")
                         .tutar("AlisFiyati1", "ALIS_FIAT1", "Alış Fiyatı 1")
                         .tutar("AlisFiyati2", "ALIS_FIAT2", "Alış Fiyatı 2")
                         .liste();
    aktar(kritik, RaporAktarimi::Grid);
    pages << kritik;

    // Shares ap_PlsMarkaAnaliz with the PlsMarkaAnaliz page, but the rep comes from the
    // cmbPlasiyer combo through SecilenPlasiyer.
    ReportPageSpec marka = sayfa(alan, "tabMarkaAnaliz", "Marka Satiş Analizi", "MarkaAnaliz",
                                 "btnMarkaAnaliz",
                                 "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH",
                                 {{s("PLASIYERKODU"), K::SecilenPlasiyer},
                                  {s("STARTMONTH"), K::BaslangicAyi},
                                  {s("ENDMONTH"), K::BitisAyi}});
    girdiler(marka, {RaporGirdisi::Aylar, RaporGirdisi::Plasiyer});
    marka.plasiyerSecici = s("cmbPlasiyer");
    marka.plasiyerGerekir = true;
    marka.columns = markaKolonlari(marka.grid);
    aktar(marka, RaporAktarimi::Grid);
    pages << marka;
    return pages;
}

} // namespace

QList<ReportPageSpec> raporKatalogu(const TProperties &properties)
{
    // The areas are joined in this order, giving 3 + 10 + 5 = 18 pages. The list is rebuilt on
    // every call, and only the picture map is shared between calls.
    return stokAlani(properties.FAracMarka) + plasiyerAlani(properties.FAracMarka)
           + satisDestekAlani();
}
