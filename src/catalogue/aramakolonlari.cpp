#include "aramakolonlari.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

const QString moneyFormat = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString priceFormat = QStringLiteral(",0.00;-,0.00");
const QString countFormat = QStringLiteral(",0.;-,0.");

QIcon dot(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(140));
    painter.setBrush(color);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

QIcon pictureIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x44, 0x55, 0x66));
    painter.setBrush(QColor(0xDD, 0xEE, 0xFF));
    painter.drawRect(QRectF(1.5, 3.5, 13, 10));
    painter.setBrush(QColor(0x55, 0x99, 0x44));
    painter.drawPolygon(QPolygonF({{3, 12}, {7, 7}, {10, 10}, {13, 6}, {13, 12}}));
    return QIcon(pixmap);
}

std::shared_ptr<const IconMarkerMap> stockStatusMarkers()
{
    static const auto map = std::make_shared<const IconMarkerMap>(IconMarkerMap{
        {QStringLiteral("1VAR"), {dot(QColor(0x2E, 0xB8, 0x4B)), QStringLiteral("Stok Var"), {}}},
        {QStringLiteral("2KRT"),
         {dot(QColor(0xF2, 0xB1, 0x1B)), QStringLiteral("Stok Kritik Miktarda"), {}}},
        {QStringLiteral("3YOL"),
         {dot(QColor(0x3A, 0x7B, 0xD5)), QStringLiteral("Stok Tedarik Sürecinde"), {}}},
        {QStringLiteral("4SU"),
         {dot(QColor(0x8E, 0x5B, 0xC8)), QStringLiteral("Sipariş Üzerine Getirtilir."), {}}},
        {QStringLiteral("5YOK"), {dot(QColor(0xD9, 0x3B, 0x3B)), QStringLiteral("Stok Yok"), {}}},
        {QStringLiteral("3ARA"), {dot(QColor(0xF0, 0x7C, 0x22)), QStringLiteral("Arayınız.."), {}}},
        {QStringLiteral("3MAL"),
         {dot(QColor(0x1F, 0xA5, 0xA5)), QStringLiteral("Mal Kabul Aşamasında."), {}}},
    });
    return map;
}

std::shared_ptr<const IconMarkerMap> pictureMarkers()
{
    static const auto map = std::make_shared<const IconMarkerMap>(
        IconMarkerMap{{QStringLiteral("1"), {pictureIcon(), QString(), {}}}});
    return map;
}

} // namespace

QIcon stokDurumIkonu(const QString &code)
{
    static const QHash<QString, QString> filterItems = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")},
        {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")},
        {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")},
        {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")},
    };
    const IconMarkerMap::Marker *marker = stockStatusMarkers()->find(filterItems.value(code, code));
    return marker ? marker->icon : QIcon();
}

GridColumn resimKolonu(bool katalogGorunum)
{
    if (katalogGorunum) {
        return GridColumn::picture(QStringLiteral("grdAramaViewResim"), QStringLiteral("STOK_IMG"),
                                   QString(), QSize(200, 150), 200);
    }
    return GridColumn::marker(QStringLiteral("grdAramaViewResim"), QStringLiteral("IMG"), QString(),
                              pictureMarkers(), 42);
}

QList<GridColumn> aramaKolonlari()
{
    QList<GridColumn> columns;
    columns << resimKolonu(false);
    columns << GridColumn::text(QStringLiteral("grdAramaViewstokkodu"), QStringLiteral("stok_kodu"),
                                QStringLiteral("STOK KODU"), 110);
    columns << GridColumn::text(QStringLiteral("grdAramaViewStokAdi"), QStringLiteral("stok_adi"),
                                QStringLiteral("ÜRÜN ADI"), 260);
    columns << GridColumn::text(QStringLiteral("grdAramaViewUreticiKodu"),
                                QStringLiteral("uretici_kodu"), QStringLiteral("ORJİNAL KODU"),
                                110);
    columns << GridColumn::text(QStringLiteral("grdAramaViewMarka"), QStringLiteral("Marka"),
                                QStringLiteral("TEDARİKÇİ"), 100);
    columns << GridColumn::text(QStringLiteral("grdAramaViewArac"), QStringLiteral("arac_marka"),
                                QStringLiteral("ARAÇ"), 90);
    GridColumn muadil = GridColumn::text(QStringLiteral("grdAramaViewmuadil"),
                                         QStringLiteral("muadil"), QStringLiteral("MUADİL"), 60);
    muadil.headerHint = QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
    muadil.alignment = Qt::AlignCenter;
    columns << muadil;
    GridColumn tamamlayici =
        GridColumn::text(QStringLiteral("grdAramaViewtamamlayici"), QStringLiteral("tamamlayici"),
                         QStringLiteral("T"), 30);
    tamamlayici.headerHint = QStringLiteral("Tamamlayıcı Ürün");
    tamamlayici.alignment = Qt::AlignCenter;
    columns << tamamlayici;
    GridColumn birim = GridColumn::text(QStringLiteral("grdAramaViewBirim"),
                                        QStringLiteral("olcu_br1"), QStringLiteral("BİRİM"), 50);
    birim.alignment = Qt::AlignCenter;
    columns << birim;
    columns << GridColumn::number(QStringLiteral("grdAramaViewMinSipAdet"),
                                  QStringLiteral("br1_payda"), QStringLiteral("MİN. SİP. ADET"),
                                  countFormat, 70);
    columns << GridColumn::number(QStringLiteral("grdAramaViewKoliAdet"),
                                  QStringLiteral("br2_payda"), QStringLiteral("KOLİ ADET"),
                                  countFormat, 60);
    columns << GridColumn::marker(QStringLiteral("grdAramaViewStokDurumu"),
                                  QStringLiteral("stok_durum"), QStringLiteral("STOK DURUMU"),
                                  stockStatusMarkers(), 60);
    columns << GridColumn::number(QStringLiteral("grdAramaViewBakiye"),
                                  QStringLiteral("stok_bakiye"), QStringLiteral("BAKİYE"),
                                  countFormat, 60);
    columns << GridColumn::number(QStringLiteral("grdAramaViewListeFiyati"),
                                  QStringLiteral("LISTE_FIAT"), QStringLiteral("LİSTE FİYATI"),
                                  priceFormat, 90);
    columns << GridColumn::money(QStringLiteral("grdAramaViewNetMaliyet"),
                                 QStringLiteral("netmaliyet"), QStringLiteral("NET MALİYET"),
                                 moneyFormat, 100);
    GridColumn kdvli = GridColumn::money(QStringLiteral("grdAramaViewKDVDahilMaliyet"),
                                         QStringLiteral("KDVNETMALIYET"),
                                         QStringLiteral("KDV DAHİL NET MALİYET"), moneyFormat, 110);
    kdvli.bold = true;
    columns << kdvli;
    columns << GridColumn::money(QStringLiteral("grdAramaViewSizinFiat"),
                                 QStringLiteral("sizin_fiat"), QStringLiteral("SATIŞ FİYATINIZ"),
                                 moneyFormat, 100);
    columns << GridColumn::text(QStringLiteral("grdAramaViewRafKodu"), QStringLiteral("raf_kodu"),
                                QStringLiteral("Raf Kodu"), 70);
    return columns;
}
