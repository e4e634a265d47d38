/*
 * Lists every movement of a product in a chosen year through the stored procedure
 * ap_GetStokHareket. The constructor sets the grid's columns, a row colour chosen by the G/C code,
 * and the footer. Yukle is called by the base on Ac, on a year change and on a code switch. It
 * runs the procedure with the code in use, the year's table value and the user's representative
 * code, then selects the first row.
 */
#include "tumstokhareket.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

// Colours given as red, green, blue components.
const QColor TfrmTumStokHareket::girisRengi(255, 191, 191);
const QColor TfrmTumStokHareket::digerRengi(193, 255, 193);

namespace {

QList<GridColumn> kolonlar()
{
    // Column object names carry the grid's name as a prefix, so the footer can refer to them, for
    // example "grdTumStokHareketCikis".
    const auto ad = [](const char *name) {
        return QStringLiteral("grdTumStokHareket") + QLatin1String(name);
    };
    GridColumn gcKod =
        GridColumn::text(ad("GCKod"), QStringLiteral("STHAR_GCKOD"), QStringLiteral("G/C"), 30);
    // The G/C column is kept in the grid but hidden; the row colour reads STHAR_GCKOD from the
    // row.
    gcKod.visible = false;
    return {
        GridColumn::date(ad("Tarih"), QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), 80),
        GridColumn::text(ad("FisNo"), QStringLiteral("FISNO"), QStringLiteral("Fiş No"), 100),
        GridColumn::text(ad("Tipi"), QStringLiteral("STHAR_HTUR"), QStringLiteral("Tipi"), 40),
        GridColumn::money(ad("Fiyat"), QStringLiteral("STHAR_NF"), QStringLiteral("Fiyat"),
                          QStringLiteral(",0.0000;-,0.0000"), 90),
        GridColumn::money(ad("KdvliFiyat"), QStringLiteral("KDVLI"), QStringLiteral("Kdv'li Fiyat"),
                          QStringLiteral(",0.00;-,0.00"), 90),
        GridColumn::text(ad("DovizTipi"), QStringLiteral("STHAR_DOVTIP"),
                         QStringLiteral("Doviz Tipi"), 70),
        GridColumn::money(ad("DovizFiyat"), QStringLiteral("STHAR_DOVFIAT"),
                          QStringLiteral("Döviz Fiyat"), QStringLiteral(",0.00;-,0.00"), 90),
        GridColumn::number(ad("DepoKodu"), QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu"),
                           QString(), 70),
        GridColumn::number(ad("Giris"), QStringLiteral("CLC_GIRIS_MIK"),
                           QStringLiteral("Giriş Miktarı"), QString(), 90),
        GridColumn::number(ad("Cikis"), QStringLiteral("CLC_CIKIS_MIK"),
                           QStringLiteral("Çıkış Miktarı"), QString(), 90),
        GridColumn::text(ad("Aciklama"), QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"),
                         220),
        gcKod,
    };
}

} // namespace

TfrmTumStokHareket::TfrmTumStokHareket(db::Connection &db, const TProgramUser &user,
                                       const QString &stokKodu, const QString &stokAdi,
                                       QWidget *parent)
    : TStokHareketPenceresi(db, stokKodu, stokAdi, parent)
    , m_plasiyerKodu(user.PlasiyerKodu.trimmed())
{
    setObjectName(QStringLiteral("frmTumStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    grid()->setObjectName(QStringLiteral("grdTumStokHareket"));
    grid()->setColumns(kolonlar());
    model()->setRowStyle([](const GridRow &row, CellStyle &style) {
        // Only an exact "G" counts as incoming; "C", a null or any other code gets the green.
        style.background =
            row.value(QStringLiteral("STHAR_GCKOD")).toString() == u"G" ? girisRengi : digerRengi;
    });
    FooterItem bakiye;
    bakiye.field = QStringLiteral("BAKIYE");
    bakiye.text = QStringLiteral("Bakiye");
    // Sums of the outgoing and incoming columns, found by their object names, followed by the
    // balance item, which has only a field and a caption.
    grid()->setFooterItems({FooterItem::sum(QStringLiteral("grdTumStokHareketCikis"), QString()),
                            FooterItem::sum(QStringLiteral("grdTumStokHareketGiris"), QString()),
                            bakiye});
}

void TfrmTumStokHareket::Yukle()
{
    const db::ResultSet rows = db().query(
        QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"),
        {{QStringLiteral("STOKKODU"), kod()},
         {QStringLiteral("SUBEKODU"), 0},
         {QStringLiteral("YIL"), yilDegeri()},
         {QStringLiteral("PLASIYERKODU"),
          m_plasiyerKodu.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : m_plasiyerKodu}});
    grid()->setResultSet(rows);
    // An empty result leaves no current cell.
    if (model()->rowCount() > 0)
        grid()->setCurrentIndex(model()->index(0, 0));
}
