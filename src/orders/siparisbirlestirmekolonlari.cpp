#include "siparisbirlestirmekolonlari.h"

namespace {
const QString miktarBicimi = QStringLiteral("#,##0.##");
const QString fiyatBicimi = QStringLiteral(",0.00;-,0.00");
const QString oranBicimi = QStringLiteral("0.##");

QString ad(const char *name)
{
    return QStringLiteral("grdSiparisView") + QString::fromLatin1(name);
}

GridColumn gizli(GridColumn column)
{
    column.visible = false;
    return column;
}
} // namespace

QList<GridColumn> siparisBirlestirmeKolonlari()
{
    QList<GridColumn> columns{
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
                           miktarBicimi, 60),
        GridColumn::number(ad("TeslimMiktar"), QStringLiteral("TESLIMMIK"),
                           QStringLiteral("Teslim Miktar"), miktarBicimi, 95),
        GridColumn::number(ad("KalanMiktar"), QStringLiteral("KALANMIK"),
                           QStringLiteral("Kalan Miktar"), miktarBicimi, 90),
        GridColumn::number(ad("StokBakiye"), QStringLiteral("BAKIYE"),
                           QStringLiteral("Stok Bakiye"), miktarBicimi, 80),
        GridColumn::number(ad("KesilecekMiktar"), QStringLiteral("KESILECEKMIK"),
                           QStringLiteral("Kesilecek Miktar"), miktarBicimi, 115),
        GridColumn::money(ad("BrutFiyat"), QStringLiteral("STHAR_BF"), QStringLiteral("Brüt Fiyat"),
                          fiyatBicimi),
        GridColumn::number(ad("Sira"), QStringLiteral("INCKEYNO"), QStringLiteral("Sıra"),
                           QStringLiteral("0"), 60),
        GridColumn::text(ad("TesCariKodu"), QStringLiteral("STHAR_CARIKOD"),
                         QStringLiteral("Tes.Cari Kodu"), 90),
        GridColumn::text(ad("KosulKodu"), QStringLiteral("KOSULKODU"), QStringLiteral("Koşul Kodu"),
                         70),
        GridColumn::text(ad("Aciklama"), QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"),
                         90),
    };
    const char *iskontolar[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};
    for (int i = 0; i < 6; ++i) {
        columns << GridColumn::number(ad("Isk") + QString::number(i + 1),
                                      QString::fromLatin1(iskontolar[i]),
                                      QStringLiteral("İsk %1").arg(i + 1), oranBicimi, 45);
    }
    columns << gizli(GridColumn::money(ad("NetFiyat"), QStringLiteral("STHAR_NF"),
                                       QStringLiteral("Net Fiyat"), fiyatBicimi))
            << gizli(GridColumn::number(ad("DepoKodu"), QStringLiteral("DEPO_KODU"),
                                        QStringLiteral("Depo Kodu"), QStringLiteral("0")))
            << gizli(GridColumn::number(ad("IncKeyNo"), QStringLiteral("INC_KEY_NO"),
                                        QStringLiteral("INC_KEY_NO"), QStringLiteral("0")))
            << gizli(GridColumn::money(ad("NetTutar"), QStringLiteral("NETTUTAR"),
                                       QStringLiteral("NETTUTAR"), fiyatBicimi))
            << GridColumn::text(ad("EkAlan1"), QStringLiteral("EKALAN1"),
                                QStringLiteral("Ek Alan1"), 100)
            << GridColumn::date(ad("VadeTarih"), QStringLiteral("VADE_TARIHI"),
                                QStringLiteral("Vade Tarih"))
            << GridColumn::number(ad("VadeGun"), QStringLiteral("STHAR_ODEGUN"),
                                  QStringLiteral("Vade Gün"), QStringLiteral("0"), 60);
    return columns;
}
