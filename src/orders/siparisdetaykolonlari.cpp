/*
 * Builds the column list of the order detail line grid and gives the colour used for a line with a
 * fourth discount. Columns are made by the GridColumn factories, and each one is named by the ad
 * helper. The list is built in three parts: nine fixed leading columns, then two loops for the
 * general and line discounts, then three trailing columns. That gives 21 columns in all, in a
 * fixed order.
 */
#include "siparisdetaykolonlari.h"

namespace {
const QString oranBicimi = QStringLiteral("0.##");
const QString fiyatBicimi = QStringLiteral(",0.00;-,0.00");

// Prefixes a column's name so all grid column names share one stem. For example, "Sira" becomes
// "grdSiparisDetaySira".
QString ad(const QString &name)
{
    return QStringLiteral("grdSiparisDetay") + name;
}
} // namespace

QList<GridColumn> siparisDetayKolonlari()
{
    // The nine leading columns, from row number to quantity; the discount columns are appended
    // after them.
    QList<GridColumn> columns{
        GridColumn::number(ad(QStringLiteral("Sira")), QStringLiteral("SIRA"),
                           QStringLiteral("Sira"), QStringLiteral("0"), 40),
        GridColumn::text(ad(QStringLiteral("StokKodu")), QStringLiteral("stok_kodu"),
                         QStringLiteral("Stok Kodu"), 120),
        GridColumn::text(ad(QStringLiteral("StokAdi")), QStringLiteral("stok_adi"),
                         QStringLiteral("Ürün Adı"), 220),
        GridColumn::text(ad(QStringLiteral("Not")), QStringLiteral("sp_not"),
                         QStringLiteral("Not"), 90),
        GridColumn::text(ad(QStringLiteral("Marka")), QStringLiteral("marka"),
                         QStringLiteral("Marka"), 90),
        GridColumn::text(ad(QStringLiteral("UreticiKodu")), QStringLiteral("URETICI_KODU"),
                         QStringLiteral("Üretici Kodu"), 100),
        GridColumn::text(ad(QStringLiteral("RafKodu")), QStringLiteral("RAF_KODU"),
                         QStringLiteral("Raf Kodu"), 70),
        GridColumn::money(ad(QStringLiteral("BrutFiyat")), QStringLiteral("brutfiyat"),
                          QStringLiteral("Brüt Fiyatı"), fiyatBicimi),
        GridColumn::number(ad(QStringLiteral("Miktar")), QStringLiteral("miktar"),
                           QStringLiteral("Miktar"), QStringLiteral("0"), 55),
    };
    // The order's three general discounts, one column per index. For example, i = 2 gives the name
    // grdSiparisDetayGenel2, the field genel_isk2 and the caption "Genel 2 %". They share the rate
    // format with the line discounts.
    for (int i = 1; i <= 3; ++i) {
        columns << GridColumn::number(ad(QStringLiteral("Genel%1").arg(i)),
                                      QStringLiteral("genel_isk%1").arg(i),
                                      QStringLiteral("Genel %1 %").arg(i), oranBicimi, 72);
    }
    // The six line discounts, each 50 wide, against 72 for the general ones. For example, i = 6
    // binds the field isk6 under the caption "İsk6 %".
    for (int i = 1; i <= 6; ++i) {
        columns << GridColumn::number(ad(QStringLiteral("Isk%1").arg(i)),
                                      QStringLiteral("isk%1").arg(i),
                                      QStringLiteral("İsk%1 %").arg(i), oranBicimi, 50);
    }
    // The net price has its own three-decimal pattern, while the net total reuses the shared price
    // format. The stock balance repeats the rate pattern as its own literal.
    columns << GridColumn::number(ad(QStringLiteral("NetFiyat")), QStringLiteral("netfiyat"),
                                  QStringLiteral("Net Fiyat"), QStringLiteral(",0.000;-,0.000"),
                                  80)
            << GridColumn::money(ad(QStringLiteral("NetToplam")), QStringLiteral("nettoplam"),
                                 QStringLiteral("Net Toplam"), fiyatBicimi)
            << GridColumn::number(ad(QStringLiteral("StokBakiye")), QStringLiteral("stok_bakiye"),
                                  QStringLiteral("Stok Bakiye"), QStringLiteral("0.##"), 75);
    return columns;
}

QColor dorduncuIskontoRengi()
{
    // A blue-green-red value: the lowest byte is red.
    const int deger = 9079551;
    // Shifting by 8 and 16 and masking with 0xFF takes the second and third bytes of the integer
    // as green and blue.
    return QColor(deger & 0xFF, (deger >> 8) & 0xFF, (deger >> 16) & 0xFF);
}
