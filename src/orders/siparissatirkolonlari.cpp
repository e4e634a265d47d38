/*
 * Builds the column definitions that the order-line grids share, so every grid that takes them
 * gets the same object names, fields, captions and formats. Each call returns fresh GridColumn
 * values, which one window can reorder, hide or extend without touching another's.
 */
#include "siparissatirkolonlari.h"

namespace SiparisSatirKolonu {

QString ad(const char *name)
{
    // Prefixes the shared grid name, so ad("Miktar") gives "grdSiparisViewMiktar" in every grid
    // that uses it.
    return QStringLiteral("grdSiparisView") + QString::fromLatin1(name);
}

GridColumn gizli(GridColumn column)
{
    // The column arrives by value, so only the returned copy is hidden and the caller's argument
    // is left as it was.
    column.visible = false;
    return column;
}

QString miktarBicimi()
{
    // Kept in one function so all three quantity columns below format alike.
    return QStringLiteral("#,##0.##");
}

QString fiyatBicimi()
{
    return QStringLiteral(",0.00;-,0.00");
}

QList<GridColumn> belgeVeMiktarlar()
{
    // The two date columns pass no width and take whatever GridColumn::date uses; the others pass
    // theirs.
    return {
        GridColumn::date(ad("BelgeTarihi"), QStringLiteral("STHAR_TARIH"),
                         QStringLiteral("Belge Tarihi")),
        GridColumn::text(ad("BelgeNo"), QStringLiteral("FISNO"), QStringLiteral("Belge No"), 135),
        GridColumn::number(ad("KN"), QStringLiteral("STRA_SIPKONT"), QStringLiteral("KN"),
                           QStringLiteral("0"), 50),
        GridColumn::date(ad("TeslimTarihi"), QStringLiteral("STHAR_TESTAR"),
                         QStringLiteral("Teslim Tarihi")),
        GridColumn::text(ad("StokKodu"), QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"),
                         110),
        GridColumn::text(ad("StokAdi"), QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"),
                         220),
        GridColumn::number(ad("Miktar"), QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar"),
                           miktarBicimi(), 60),
        GridColumn::number(ad("TeslimMiktar"), QStringLiteral("TESLIMMIK"),
                           QStringLiteral("Teslim Miktar"), miktarBicimi(), 95),
        GridColumn::number(ad("KalanMiktar"), QStringLiteral("KALANMIK"),
                           QStringLiteral("Kalan Miktar"), miktarBicimi(), 90),
    };
}

GridColumn brutFiyat()
{
    return GridColumn::money(ad("BrutFiyat"), QStringLiteral("STHAR_BF"),
                             QStringLiteral("Brüt Fiyat"), fiyatBicimi());
}

GridColumn sira()
{
    return GridColumn::number(ad("Sira"), QStringLiteral("INCKEYNO"), QStringLiteral("Sıra"),
                              QStringLiteral("0"), 60);
}

QList<GridColumn> gizliFiyatDepoAnahtar()
{
    // Hidden columns stay in the list, so their fields remain columns of the grid while the user
    // does not see them.
    return {
        gizli(GridColumn::money(ad("NetFiyat"), QStringLiteral("STHAR_NF"),
                                QStringLiteral("Net Fiyat"), fiyatBicimi())),
        gizli(GridColumn::number(ad("DepoKodu"), QStringLiteral("DEPO_KODU"),
                                 QStringLiteral("Depo Kodu"), QStringLiteral("0"))),
        gizli(GridColumn::number(ad("IncKeyNo"), QStringLiteral("INC_KEY_NO"),
                                 QStringLiteral("INC_KEY_NO"), QStringLiteral("0"))),
    };
}

} // namespace SiparisSatirKolonu
