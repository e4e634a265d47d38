/*
 * Builds the GridColumn lists of the order grids: the approval list, an account's order lists with
 * their line level, and the two balance windows. ad joins the grid name to a column suffix to make
 * each object name, and most money columns share one display format, para. The two account-list
 * builders take a flag that inserts the transfer columns at fixed places, so the transferred and
 * untransferred grids differ only by those columns.
 */
#include "siparistakipkolonlari.h"

#include "siparisdurumlari.h"

namespace {

// The same format string that fiyatBicimi returns for the order-line grids; the approval list's
// Tutar column uses a format of its own.
const QString para = QStringLiteral(",0.00;-,0.00");

QString ad(const QString &grid, const char *column)
{
    // Plain concatenation: ad("grdSiparisOnay", "Tutar") gives "grdSiparisOnayTutar".
    return grid + QLatin1String(column);
}

} // namespace

QList<GridColumn> siparisOnayKolonlari()
{
    const QString g = QStringLiteral("grdSiparisOnay");
    GridColumn sebep = GridColumn::text(ad(g, "Sebep"), QStringLiteral("KILIT_SEBEP"),
                                        QStringLiteral("Sebep"), 150);
    // Hidden but kept in the list, in first place; the Kilit hint below reads the same field,
    // KILIT_SEBEP.
    sebep.visible = false;
    GridColumn kilit = GridColumn::marker(ad(g, "Kilit"), QStringLiteral("kilitli"),
                                          QStringLiteral("Kilit"), kilitSimgeleri(), 40);
    // The hint is empty only when kilitli is non-null and equals "H"; any other value, null
    // included, shows KILIT_SEBEP. For example, kilitli "H" gives no hint, while kilitli "E" shows
    // the row's reason text.
    kilit.hint = [](const GridRow &row) {
        const QVariant state = row.value(QStringLiteral("kilitli"));
        // The null check comes first, so a row with no lock state is never compared and falls
        // through to the reason.
        if (!state.isNull() && state.toString() == QLatin1String("H"))
            return QString();
        return row.value(QStringLiteral("KILIT_SEBEP")).toString();
    };
    // Built as a local, like sebep and kilit, because markerText has to be set after construction.
    GridColumn durum = GridColumn::marker(ad(g, "IslemDurumu"), QStringLiteral("ONAYLANMIS"),
                                          QStringLiteral("İşlem Durumu"),
                                          islemDurumuSimgeleri(), 140);
    durum.markerText = true;
    // sebep, kilit and durum take their places here as the first, seventh and last columns.
    return {
        sebep,
        GridColumn::number(ad(g, "SiparisNo"), QStringLiteral("siparis_no"),
                           QStringLiteral("Sipariş No"), QString(), 80),
        GridColumn::text(ad(g, "SevkiyatYeri"), QStringLiteral("SUBEADI"),
                         QStringLiteral("Sevkiyat Yeri"), 110),
        GridColumn::date(ad(g, "SiparisTarihi"), QStringLiteral("tarih"),
                         QStringLiteral("Sipariş Tarihi"), 85),
        GridColumn::text(ad(g, "BakiyeTakip"), QStringLiteral("SEVKTIPI"),
                         QStringLiteral("Bakiye Takip"), 80),
        GridColumn::text(ad(g, "SevkFirma"), QStringLiteral("SEVKFIRMA"),
                         QStringLiteral("Sevk Firma"), 110),
        kilit,
        GridColumn::text(ad(g, "CariKodu"), QStringLiteral("cari_kodu"),
                         QStringLiteral("Cari Kodu"), 90),
        GridColumn::text(ad(g, "KosulKodu"), QStringLiteral("KOSUL_KODU"),
                         QStringLiteral("Koşul Kodu"), 75),
        GridColumn::text(ad(g, "PlasiyerKodu"), QStringLiteral("PLASIYER_KODU"),
                         QStringLiteral("Plasiyer Kodu"), 85),
        GridColumn::text(ad(g, "MuhasebeOnay"), QStringLiteral("muhasebe_onay"),
                         QStringLiteral("Muhasebe Onay"), 110),
        GridColumn::text(ad(g, "CariIsim"), QStringLiteral("cari_isim"),
                         QStringLiteral("Cari İsim"), 230),
        GridColumn::money(ad(g, "Tutar"), QStringLiteral("genel_toplam"), QStringLiteral("Tutar"),
                          QStringLiteral("###,##0.00"), 95),
        GridColumn::text(ad(g, "SiparisNot"), QStringLiteral("siparis_not"),
                         QStringLiteral("Siparis Not"), 180),
        durum,
    };
}

QList<GridColumn> siparisListesiKolonlari(const QString &grid, bool aktarilan)
{
    // Only a shorter name for grid, so the lines below read like the other builders.
    const QString &g = grid;
    GridColumn mesaj = GridColumn::text(ad(g, "Mesaj"), QStringLiteral("siparis_not"),
                                        QStringLiteral("Mesaj"), 260);
    // A memo: the whole note shows as the cell's hint.
    mesaj.hint = [](const GridRow &row) {
        return row.value(QStringLiteral("siparis_not")).toString();
    };
    QList<GridColumn> columns = {
        GridColumn::number(ad(g, "SiparisNo"), QStringLiteral("siparis_no"),
                           QStringLiteral("Siparis No"), QString(), 80),
        GridColumn::date(ad(g, "Tarih"), QStringLiteral("tarih"), QStringLiteral("Tarih"), 85),
    };
    // For a transferred list, four transfer columns follow Tarih: Entegre No, Onaylayan, Aktaran
    // and the transfer time, which shows both date and time.
    if (aktarilan) {
        columns << GridColumn::text(ad(g, "EntegreNo"), QStringLiteral("entegre_no"),
                                    QStringLiteral("Entegre No"), 140)
                << GridColumn::text(ad(g, "Onaylayan"), QStringLiteral("onaylayan"),
                                    QStringLiteral("Onaylayan"), 85)
                << GridColumn::text(ad(g, "Aktaran"), QStringLiteral("AKTARAN"),
                                    QStringLiteral("Aktaran"), 85)
                << GridColumn::dateTime(ad(g, "AktarimTarihi"), QStringLiteral("onay_tarih"),
                                        QStringLiteral("Aktarım Tarihi"), 140);
    }
    // Genel Toplam and Mesaj come next in both lists. The untransferred list thus has four columns
    // (Siparis No, Tarih, Genel Toplam, Mesaj) and the transferred one has nine, with Yanıt last.
    columns << GridColumn::money(ad(g, "GenelToplam"), QStringLiteral("genel_toplam"),
                                 QStringLiteral("Genel Toplam"), para, 100)
            << mesaj;
    if (aktarilan) {
        GridColumn yanit = GridColumn::text(ad(g, "Yanit"), QStringLiteral("siparis_yanit"),
                                            QStringLiteral("Yanıt"), 220);
        // Like Mesaj, the full answer text becomes the cell's hint, so a long answer can be read
        // without widening the column.
        yanit.hint = [](const GridRow &row) {
            return row.value(QStringLiteral("siparis_yanit")).toString();
        };
        columns << yanit;
    }
    return columns;
}

QList<GridColumn> siparisSatirKolonlari(const QString &grid, bool aktarilan)
{
    // Line columns are named under the master grid's name plus "Detay": a grid named "grdX" gives
    // "grdXDetayStokKodu".
    const QString g = grid + QStringLiteral("Detay");
    QList<GridColumn> columns = {
        GridColumn::text(ad(g, "StokKodu"), QStringLiteral("stok_kodu"),
                         QStringLiteral("Stok Kodu"), 110),
        GridColumn::text(ad(g, "StokAdi"), QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"),
                         250),
        GridColumn::text(ad(g, "UreticiKodu"), QStringLiteral("URETICI_KODU"),
                         QStringLiteral("Üretici Kodu"), 110),
    };
    // Transferred lines add who recorded and who sent them, between Üretici Kodu and Miktar; the
    // level has seven columns without them and nine with them.
    if (aktarilan) {
        columns << GridColumn::text(ad(g, "Kaydeden"), QStringLiteral("KAYIT_ID"),
                                    QStringLiteral("Kaydeden"), 90)
                << GridColumn::text(ad(g, "Gonderen"), QStringLiteral("GONDEREN_ID"),
                                    QStringLiteral("Gönderen"), 90);
    }
    // The three money columns use para; Miktar passes an empty format.
    columns << GridColumn::number(ad(g, "Miktar"), QStringLiteral("miktar"),
                                  QStringLiteral("Miktar"), QString(), 70)
            << GridColumn::money(ad(g, "NetFiyat"), QStringLiteral("net_fiat"),
                                 QStringLiteral("Net Fiyat"), para, 90)
            << GridColumn::money(ad(g, "NetTutar"), QStringLiteral("nettutar"),
                                 QStringLiteral("Net Tutar"), para, 95)
            << GridColumn::money(ad(g, "KdvDahilNetTutar"), QStringLiteral("kdvnettutar"),
                                 QStringLiteral("Kdv Dahil Net Tutar "), para, 130);
    return columns;
}

QList<GridColumn> stokMusteriSiparisKolonlari()
{
    // Seven columns named under grdMusteriSiparis, all bound to upper-case field names.
    const QString g = QStringLiteral("grdMusteriSiparis");
    return {
        GridColumn::date(ad(g, "Tarih"), QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"),
                         85),
        GridColumn::text(ad(g, "FisNo"), QStringLiteral("FISNO"), QStringLiteral("Fiş No"), 120),
        GridColumn::text(ad(g, "StokKodu"), QStringLiteral("STOK_KODU"),
                         QStringLiteral("Stok Kodu"), 110),
        GridColumn::text(ad(g, "CariIsim"), QStringLiteral("CARI_ISIM"),
                         QStringLiteral("Cari İsim"), 230),
        GridColumn::number(ad(g, "SiparisMiktari"), QStringLiteral("STHAR_GCMIK"),
                           QStringLiteral("Sipariş Miktarı"), QString(), 95),
        GridColumn::number(ad(g, "TeslimMiktari"), QStringLiteral("TESLIMMIK"),
                           QStringLiteral("Teslim Miktarı"), QString(), 95),
        GridColumn::number(ad(g, "KalanMiktar"), QStringLiteral("KALANMIK"),
                           QStringLiteral("Kalan Miktar"), QString(), 90),
    };
}

QList<GridColumn> musteriSiparisCariKolonlari()
{
    // Six columns named under grdMusteriSiparisCari; their field names are in lower or mixed case,
    // as written here, unlike the product window's.
    const QString g = QStringLiteral("grdMusteriSiparisCari");
    return {
        GridColumn::date(ad(g, "Tarihi"), QStringLiteral("sthar_tarih"), QStringLiteral("Tarihi"),
                         85),
        GridColumn::text(ad(g, "StokKodu"), QStringLiteral("stok_kodu"),
                         QStringLiteral("Stok Kodu"), 110),
        GridColumn::text(ad(g, "StokAdi"), QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"),
                         230),
        GridColumn::number(ad(g, "SiparisMiktari"), QStringLiteral("STHAR_GCMIK"),
                           QStringLiteral("Sipariş Miktarı"), QString(), 95),
        GridColumn::number(ad(g, "GonderilenMiktar"), QStringLiteral("TESLIMMIK"),
                           QStringLiteral("Gönderilen Miktar"), QString(), 110),
        GridColumn::number(ad(g, "KalanMiktar"), QStringLiteral("KALANMIK"),
                           QStringLiteral("Kalan Miktar"), QString(), 90),
    };
}
