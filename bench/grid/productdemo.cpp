/*
 * Builds the product search grid that the benchmarks and the demo share: its columns,
 * deterministic sample rows, and the styling hooks installed on a DataGrid. Marker columns map a
 * cell's string code to an icon and a text through IconMarkerMap tables filled here, each icon
 * drawn on a 32×32 pixmap with a device pixel ratio of 2. demoProductRows appends values in the
 * order of its own field list, and the columns, the hint and the style callbacks all look those
 * fields up by name. Renaming a field therefore has to be matched in every lookup.
 */
#include "productdemo.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Cell backgrounds for the stok_bakiye column: green for a positive balance, red for zero or
// negative.
const QColor balanceGreen(121, 255, 121);
const QColor balanceRed(255, 91, 91);

// A round badge with a sign on it, drawn sharp at twice the size.
QIcon badge(const QColor &fill, const QString &sign, bool square = false)
{
    // A 32×32 pixmap at ratio 2 gives a 16×16 logical icon with doubled detail.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(fill.darker(135), 1.5));
    painter.setBrush(fill);
    // The square variant is a rounded rectangle shorter than it is wide; the default is a circle
    // filling the pixmap.
    if (square)
        painter.drawRoundedRect(QRectF(2, 4, 28, 24), 5, 5);
    else
        painter.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Two-character signs such as "12" get a smaller font so they fit the badge.
    font.setPixelSize(sign.size() > 1 ? 14 : 19);
    painter.setFont(font);
    // The pen switches to white for the sign after the darker outline.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, sign);
    painter.end();
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The basket, with the year's badge in its corner when it was bought this year too.
QIcon basket(bool boughtThisYear)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor orange(235, 140, 20);
    painter.setPen(QPen(orange.darker(140), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so 180 * 16 is the upper half circle that forms
    // the handle.
    painter.drawArc(QRectF(9, 4, 14, 14), 0, 180 * 16);
    QPainterPath body;
    // The body is a trapezoid, wide at y 12 and narrowing to the bottom at y 29.
    body.moveTo(3, 12);
    body.lineTo(29, 12);
    body.lineTo(25, 29);
    body.lineTo(7, 29);
    body.closeSubpath();
    painter.setPen(QPen(orange.darker(140), 1.5));
    painter.setBrush(orange);
    painter.drawPath(body);
    if (boughtThisYear) {
        painter.setBrush(QColor(40, 120, 210));
        painter.setPen(QPen(Qt::white, 1.5));
        // The badge circle covers the lower right corner, from 16 to 32 on both axes.
        painter.drawEllipse(QRectF(16, 14, 16, 16));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRect(16, 14, 16, 16), Qt::AlignCenter, QStringLiteral("1"));
    }
    painter.end();
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

QIcon camera()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 80, 95), 2));
    painter.setBrush(QColor(120, 135, 155));
    // A rounded body, a small block on top, and a white lens in the middle of the body.
    painter.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
    painter.drawRect(QRectF(11, 5, 10, 5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 18), 5.5, 5.5);
    painter.end();
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The keys are the status codes that demoProductRows cycles through. The third member of each
// entry is left empty.
std::shared_ptr<IconMarkerMap> stockStatus()
{
    auto map = std::make_shared<IconMarkerMap>();
    map->insert(QStringLiteral("1VAR"),
                {badge(QColor(46, 160, 67), QStringLiteral("✓")), QStringLiteral("Stok Var"), {}});
    map->insert(QStringLiteral("2KRT"), {badge(QColor(240, 150, 20), QStringLiteral("!")),
                                         QStringLiteral("Stok Kritik Miktarda"),
                                         {}});
    map->insert(QStringLiteral("3YOL"), {badge(QColor(40, 120, 210), QStringLiteral("→")),
                                         QStringLiteral("Stok Tedarik Sürecinde"),
                                         {}});
    map->insert(QStringLiteral("4SU"), {badge(QColor(130, 80, 190), QStringLiteral("S")),
                                        QStringLiteral("Sipariş Üzerine Getirtilir."),
                                        {}});
    map->insert(QStringLiteral("5YOK"),
                {badge(QColor(215, 50, 50), QStringLiteral("×")), QStringLiteral("Stok Yok"), {}});
    return map;
}

// The combined codes "13" and "12" get their own icons. An empty purchase code has no entry in the
// map.
std::shared_ptr<IconMarkerMap> purchases()
{
    auto map = std::make_shared<IconMarkerMap>();
    const QColor year(40, 120, 210);
    map->insert(QStringLiteral("1"),
                {badge(year, QStringLiteral("1"), true), QStringLiteral("Bu sene almış"), {}});
    map->insert(QStringLiteral("2"), {badge(QColor(120, 130, 140), QStringLiteral("2"), true),
                                      QStringLiteral("Geçen sene almış"),
                                      {}});
    // Basket without the year badge; "13" below uses the badged basket.
    map->insert(QStringLiteral("3"), {basket(false), QStringLiteral("Sepette var"), {}});
    map->insert(QStringLiteral("13"),
                {basket(true), QStringLiteral("Bu Sene almış ve sepette var"), {}});
    map->insert(QStringLiteral("12"), {badge(year, QStringLiteral("12"), true),
                                       QStringLiteral("Bu Sene ve geçen sene almış"),
                                       {}});
    return map;
}

// The rows carry "0", "1" or "2" here, and "0" has no entry.
std::shared_ptr<IconMarkerMap> equivalents()
{
    auto map = std::make_shared<IconMarkerMap>();
    map->insert(QStringLiteral("1"), {badge(QColor(46, 160, 67), QStringLiteral("↔")),
                                      QStringLiteral("Muadili var, stokta mevcut"),
                                      {}});
    map->insert(QStringLiteral("2"), {badge(QColor(150, 150, 150), QStringLiteral("↔")),
                                      QStringLiteral("Muadili var, stokta mevcut değil"),
                                      {}});
    return map;
}

// Campaign rows also get a different row background in styleDemoProductGrid.
std::shared_ptr<IconMarkerMap> campaigns()
{
    auto map = std::make_shared<IconMarkerMap>();
    map->insert(QStringLiteral("1"), {badge(QColor(200, 30, 90), QStringLiteral("N")),
                                      QStringLiteral("Net Fiyat Kampanyası"),
                                      {}});
    map->insert(
        QStringLiteral("2"),
        {badge(QColor(230, 90, 20), QStringLiteral("%")), QStringLiteral("Yüzde Kampanyası"), {}});
    return map;
}

// Rows carry "1" or "0" for the picture, and only "1" has an icon.
std::shared_ptr<IconMarkerMap> pictureMarker()
{
    auto map = std::make_shared<IconMarkerMap>();
    map->insert(QStringLiteral("1"), {camera(), QStringLiteral("Resmi var"), {}});
    return map;
}

// Takes the column by value and returns the changed copy, so it can wrap a factory call inside the
// list below.
GridColumn centred(GridColumn column)
{
    column.alignment = Qt::AlignCenter;
    return column;
}

// Lists only the rates above zero, joined with '+'. For example, rates 30, 10 and 5 give
// "30+10+5", while 35, 0 and 0 give "35". It then appends the net and VAT-included net values in
// one shared number format.
QString listPriceHint(const GridRow &row)
{
    QStringList rates;
    for (const char *field : {"oran1", "oran2", "oran3"}) {
        const double rate = row.value(QLatin1String(field)).toDouble();
        if (rate > 0)
            rates << QString::number(rate);
    }
    const DisplayFormat format(QStringLiteral("###,##0.00"));
    return QStringLiteral("İskonto : %") + rates.join(u'+') + QStringLiteral("\n\nNet Fiyat : ") +
           format.format(row.value(QStringLiteral("netmaliyet")).toDouble()) +
           QStringLiteral(" TL\nKDV'li Net Fiyat : ") +
           format.format(row.value(QStringLiteral("KDVNETMALIYET")).toDouble()) +
           QStringLiteral(" TL");
}

} // namespace

QList<GridColumn> demoProductColumns()
{
    // Three format strings shared among the money, price and whole-number columns below.
    const QString money = QStringLiteral(",0.00 TL;-,0.00 TL");
    const QString price = QStringLiteral(",0.00;-,0.00");
    const QString whole = QStringLiteral(",0.;-,0.");

    GridColumn picture = GridColumn::marker(QStringLiteral("grdAramaViewResim"),
                                            QStringLiteral("IMG"), QString(), pictureMarker(), 28);
    GridColumn purchase =
        GridColumn::marker(QStringLiteral("grdAramaViewStokIcon"), QStringLiteral("STOKICON"),
                           QStringLiteral("Alım / Sepet"), purchases(), 50);
    // Not focusable, unlike the other columns here.
    purchase.focusable = false;
    GridColumn equivalent =
        GridColumn::marker(QStringLiteral("grdAramaViewmuadil"), QStringLiteral("muadil"),
                           QStringLiteral("MUADİL"), equivalents(), 52);
    equivalent.headerHint = QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
    GridColumn listPrice =
        GridColumn::number(QStringLiteral("grdAramaViewListeFiyati"), QStringLiteral("LISTE_FIAT"),
                           QStringLiteral("LİSTE FİYATI"), price, 84);
    // A per-row hint built from that row's rate and cost fields.
    listPrice.hint = listPriceHint;
    GridColumn cost = GridColumn::money(QStringLiteral("grdAramaViewKDVDahilMaliyet"),
                                        QStringLiteral("KDVNETMALIYET"),
                                        QStringLiteral("KDV DAHİL NET MALİYET"), money, 104);
    cost.background = QColor(0xCD, 0xCD, 0xCD);
    cost.bold = true;

    // Columns appear in this order, which also follows the field order of demoProductRows, minus
    // KDV_ORANI.
    return {
        picture,
        GridColumn::text(QStringLiteral("grdAramaViewstokkodu"), QStringLiteral("stok_kodu"),
                         QStringLiteral("STOK KODU"), 92),
        GridColumn::text(QStringLiteral("grdAramaViewStokAdi"), QStringLiteral("stok_adi"),
                         QStringLiteral("ÜRÜN ADI"), 196),
        GridColumn::text(QStringLiteral("grdAramaViewUreticiKodu"), QStringLiteral("uretici_kodu"),
                         QStringLiteral("ORJİNAL KODU"), 96),
        GridColumn::text(QStringLiteral("grdAramaViewMarka"), QStringLiteral("Marka"),
                         QStringLiteral("TEDARİKÇİ"), 78),
        purchase,
        equivalent,
        GridColumn::marker(QStringLiteral("grdAramaViewKampanya"), QStringLiteral("KAMPANYA"),
                           QStringLiteral("KMP"), campaigns(), 38),
        centred(GridColumn::text(QStringLiteral("grdAramaViewBirim"), QStringLiteral("olcu_br1"),
                                 QStringLiteral("BİRİM"), 46)),
        GridColumn::number(QStringLiteral("grdAramaViewMinSipAdet"), QStringLiteral("br1_payda"),
                           QStringLiteral("MİN. SİP. ADET"), whole, 66),
        GridColumn::marker(QStringLiteral("grdAramaViewStokDurumu"), QStringLiteral("stok_durum"),
                           QStringLiteral("Stok Durumu"), stockStatus(), 56),
        GridColumn::number(QStringLiteral("grdAramaViewBakiye"), QStringLiteral("stok_bakiye"),
                           QStringLiteral("Bakiye"), whole, 58),
        listPrice,
        GridColumn::number(QStringLiteral("grdAramaViewIsk1"), QStringLiteral("oran1"),
                           QStringLiteral("İsk1"), whole, 40),
        GridColumn::number(QStringLiteral("grdAramaViewIsk2"), QStringLiteral("oran2"),
                           QStringLiteral("İsk2"), whole, 40),
        GridColumn::number(QStringLiteral("grdAramaViewIsk3"), QStringLiteral("oran3"),
                           QStringLiteral("İsk3"), whole, 40),
        GridColumn::money(QStringLiteral("grdAramaViewNetMaliyet"), QStringLiteral("netmaliyet"),
                          QStringLiteral("NET MALİYET"), money, 98),
        cost,
        GridColumn::money(QStringLiteral("grdAramaViewSizinFiat"), QStringLiteral("sizin_fiat"),
                          QStringLiteral("SATIŞ FİYATINIZ"), money, 98)};
}

// Every value is derived from the row index alone, so the same count always yields the same rows.
db::ResultSet demoProductRows(int count)
{
    static const QStringList names = {QStringLiteral("Fren Balatası Ön Takım"),
                                      QStringLiteral("Debriyaj Seti 3'lü"),
                                      QStringLiteral("Yağ Filtresi"),
                                      QStringLiteral("Hava Filtresi"),
                                      QStringLiteral("Amortisör Arka Sol"),
                                      QStringLiteral("Triger Kayışı Seti"),
                                      QStringLiteral("Buji (4'lü Paket)"),
                                      QStringLiteral("Radyatör Alüminyum"),
                                      QStringLiteral("Devirdaim Su Pompası"),
                                      QStringLiteral("Rot Başı Sağ"),
                                      QStringLiteral("Polen Filtresi Karbonlu"),
                                      QStringLiteral("Silecek Süpürgesi 600 mm"),
                                      QStringLiteral("Far Ampulü H7 12V 55W"),
                                      QStringLiteral("Termostat 88°C"),
                                      QStringLiteral("Alternatör Kayışı 6PK"),
                                      QStringLiteral("Egzoz Manifold Contası"),
                                      QStringLiteral("Salıncak Burcu Ön"),
                                      QStringLiteral("Debriyaj Rulmanı"),
                                      QStringLiteral("Yakıt Filtresi Dizel"),
                                      QStringLiteral("Fren Diski Ön Havalı")};
    static const QStringList brands = {QStringLiteral("ARDEN"),  QStringLiteral("BELKOR"),
                                       QStringLiteral("DURAX"),  QStringLiteral("FENTA"),
                                       QStringLiteral("GRAVİS"), QStringLiteral("HELTA"),
                                       QStringLiteral("MOREX"),  QStringLiteral("NORDA")};
    // Eight entries cycled by i % 8; half of them are 1VAR.
    static const QStringList statuses = {QStringLiteral("1VAR"), QStringLiteral("1VAR"),
                                         QStringLiteral("2KRT"), QStringLiteral("1VAR"),
                                         QStringLiteral("3YOL"), QStringLiteral("5YOK"),
                                         QStringLiteral("1VAR"), QStringLiteral("4SU")};
    // Also eight entries; half are empty, and the code "12" never occurs.
    static const QStringList purchaseCodes = {
        QString(),           QStringLiteral("1"), QString(),           QStringLiteral("13"),
        QStringLiteral("2"), QString(),           QStringLiteral("3"), QString()};

    // This field order must match the 20 values appended for each row below.
    db::ResultSet rows({QStringLiteral("IMG"),        QStringLiteral("stok_kodu"),
                        QStringLiteral("stok_adi"),   QStringLiteral("uretici_kodu"),
                        QStringLiteral("Marka"),      QStringLiteral("STOKICON"),
                        QStringLiteral("muadil"),     QStringLiteral("KAMPANYA"),
                        QStringLiteral("olcu_br1"),   QStringLiteral("br1_payda"),
                        QStringLiteral("stok_durum"), QStringLiteral("stok_bakiye"),
                        QStringLiteral("LISTE_FIAT"), QStringLiteral("oran1"),
                        QStringLiteral("oran2"),      QStringLiteral("oran3"),
                        QStringLiteral("netmaliyet"), QStringLiteral("KDVNETMALIYET"),
                        QStringLiteral("sizin_fiat"), QStringLiteral("KDV_ORANI")});
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // For example, i 1 gives 40 + 3319 + 0.25 = 3359.25; i 0 gives 40.
        const double list = 40 + (i * 7919 % 4600) + (i % 4) * 0.25;
        // rate1 cycles through 30, 35 and 40. rate2 is 10 on even rows, and rate3 is 5 on every
        // fifth row.
        const double rate1 = 30 + (i % 3) * 5;
        const double rate2 = i % 2 == 0 ? 10 : 0;
        const double rate3 = i % 5 == 0 ? 5 : 0;
        // For example, i 0 gives 40 × 0.70 × 0.90 × 0.95 = 23.94.
        const double net = list * (1 - rate1 / 100) * (1 - rate2 / 100) * (1 - rate3 / 100);
        const QString status = statuses.at(i % statuses.size());
        // The balance is 0 for 5YOK and 4SU. When i % 9 is 4, 150 is subtracted, which makes it
        // negative. For example, i 4 (3YOL) gives 148 % 140 − 150 = −142, shown in red.
        const double balance = status == QLatin1String("5YOK") || status == QLatin1String("4SU")
                                   ? 0
                                   : (i * 37 % 140) - (i % 9 == 4 ? 150 : 0);
        // The picture flag is "0" when i % 3 is 1. The stock code is two padded numbers, e.g. i 1
        // gives "011.0131".
        rows.appendRow({i % 3 == 1 ? QStringLiteral("0") : QStringLiteral("1"),
                        QStringLiteral("%1.%2")
                            .arg(10 + i % 80, 3, 10, QLatin1Char('0'))
                            .arg(i * 131 % 10000, 4, 10, QLatin1Char('0')),
                        names.at(i % names.size()),
                        QStringLiteral("%1-%2").arg(i * 313 % 900 + 100).arg(i % 7 * 11 + 20),
                        brands.at(i % brands.size()),
                        purchaseCodes.at(i % purchaseCodes.size()),
                        QString::number(i % 4 == 2   ? 1
                                        : i % 6 == 5 ? 2
                                                     : 0),
                        i % 7 == 3    ? 2
                        : i % 11 == 6 ? 1
                                      : 0,
                        i % 6 == 1 ? QStringLiteral("TAKIM") : QStringLiteral("ADET"),
                        double(i % 4 == 0 ? 2 : 1),
                        status,
                        balance,
                        list,
                        rate1,
                        rate2,
                        rate3,
                        net,
                        net * 1.2,
                        net * 1.2 * 1.35,
                        20});
    }
    return rows;
}

void styleDemoProductGrid(DataGrid &grid)
{
    grid.setObjectName(QStringLiteral("grdArama"));
    // Columns are set before the model's style hooks are installed.
    grid.setColumns(demoProductColumns());
    grid.setHeaderHeight(35);
    grid.setColors(GridColors());
    GridModel *model = grid.gridModel();
    // Any row with a positive KAMPANYA value takes the campaign background from the model's
    // colors.
    model->setRowStyle([](const GridRow &row, CellStyle &style) {
        if (row.value(QStringLiteral("KAMPANYA")).toInt() > 0)
            style.background = row.model().colors().campaign;
    });
    model->setCellStyle([](const GridRow &row, const GridColumn &column, CellStyle &style) {
        // Only the stok_bakiye column is styled, matched case-insensitively; every other cell is
        // left unchanged.
        if (column.field.compare(QLatin1String("stok_bakiye"), Qt::CaseInsensitive) != 0)
            return;
        bool ok = false;
        const double balance = row.value(column.field).toDouble(&ok);
        // A value that does not convert to a number keeps the default style.
        if (!ok)
            return;
        // Zero counts as not positive, so it gets red with white text.
        style.background = balance > 0 ? balanceGreen : balanceRed;
        style.foreground = balance > 0 ? QColor(Qt::black) : QColor(Qt::white);
        // Keeps these colours on selected rows too.
        style.keepOnSelection = true;
    });
    // A single footer item, placed under the product name column.
    grid.setFooterItems(
        {FooterItem::count(QStringLiteral("grdAramaViewStokAdi"), QStringLiteral("Kayıt sayısı"))});
}
