/*
 * Builds the line grid's columns. The append order must follow SiparisKolon's positions, because
 * the waybill reads values by position.
 */
#include "siparisbirlestirmekolonlari.h"

#include "siparissatirkolonlari.h"

using namespace SiparisSatirKolonu;

namespace {
// Up to two decimals with trailing zeros dropped: 12.5 shows as 12.5 and 10 as 10.
const QString oranBicimi = QStringLiteral("0.##");
} // namespace

QList<GridColumn> siparisBirlestirmeKolonlari()
{
    QList<GridColumn> columns = belgeVeMiktarlar();
    columns << QList<GridColumn>{
        GridColumn::number(ad("StokBakiye"), QStringLiteral("BAKIYE"),
                           QStringLiteral("Stok Bakiye"), miktarBicimi(), 80),
        GridColumn::number(ad("KesilecekMiktar"), QStringLiteral("KESILECEKMIK"),
                           QStringLiteral("Kesilecek Miktar"), miktarBicimi(), 115),
        brutFiyat(),
        sira(),
        GridColumn::text(ad("TesCariKodu"), QStringLiteral("STHAR_CARIKOD"),
                         QStringLiteral("Tes.Cari Kodu"), 90),
        GridColumn::text(ad("KosulKodu"), QStringLiteral("KOSULKODU"), QStringLiteral("Koşul Kodu"),
                         70),
        GridColumn::text(ad("Aciklama"), QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"),
                         90),
    };
    // These names must match the result columns exactly. The first two carry the STHAR_ prefix and
    // the rest STRA_; STHAR_SATISK1 is a computed column of the statement.
    const char *iskontolar[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};
    // For i = 0 this gives the name ad("Isk") + "1", caption "İsk 1" and field STHAR_SATISK1.
    for (int i = 0; i < 6; ++i) {
        columns << GridColumn::number(ad("Isk") + QString::number(i + 1),
                                      QString::fromLatin1(iskontolar[i]),
                                      QStringLiteral("İsk %1").arg(i + 1), oranBicimi, 45);
    }
    // NETTUTAR is hidden but stays in the model, where secilenlerinTutari sums it.
    columns << gizliFiyatDepoAnahtar()
            << gizli(GridColumn::money(ad("NetTutar"), QStringLiteral("NETTUTAR"),
                                       QStringLiteral("NETTUTAR"), fiyatBicimi()))
            << GridColumn::text(ad("EkAlan1"), QStringLiteral("EKALAN1"),
                                QStringLiteral("Ek Alan1"), 100)
            << GridColumn::date(ad("VadeTarih"), QStringLiteral("VADE_TARIHI"),
                                QStringLiteral("Vade Tarih"))
            << GridColumn::number(ad("VadeGun"), QStringLiteral("STHAR_ODEGUN"),
                                  QStringLiteral("Vade Gün"), QStringLiteral("0"), 60);
    return columns;
}
