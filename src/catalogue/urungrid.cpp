/*
 * Builds and applies the search grid's column layout and colours. kolonDuzeniOku reads one record
 * of layout flags, from tb_plasiyer for representatives and tb_carisabit otherwise, into a
 * KolonDuzeni. kolonDuzeniUygula maps each flag to its column through flagColumns, sets the three
 * stock status columns and the point columns from the properties, and ends with gorunurlukUygula,
 * which lets the session's view hide columns. urunGridRenkleri and urunGridStilleriniKur supply
 * the colours and the row and cell styles for campaigns, the VAT-inclusive cost and the balances.
 */
#include "urungrid.h"

#include "core/properties.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/gridmodel.h"

namespace {

// Decodes the literals, which may hold Turkish letters, as UTF-8.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct FlagColumn
{
    const char *flag;
    const char *column;
};

// The search grid's column of each layout flag (the stock status has its own rule).
const FlagColumn flagColumns[] = {
    {"kl_resim", "grdAramaViewResim"},
    {"kl_stok_kodu", "grdAramaViewstokkodu"},
    {"kl_stok_adi", "grdAramaViewStokAdi"},
    {"kl_marka", "grdAramaViewMarka"},
    {"kl_arac", "grdAramaViewArac"},
    {"kl_TedarikciDurum", "grdAramaViewFabrikaStok"},
    {"kl_birim", "grdAramaViewBirim"},
    {"kl_min_siparisadet", "grdAramaViewMinSipAdet"},
    {"kl_bakiye", "grdAramaViewBakiye"},
    {"kl_liste_fiyati", "grdAramaViewListeFiyati"},
    {"kl_ureticikodu", "grdAramaViewUreticiKodu"},
    {"kl_stoknot", "grdAramaViewStokNot"},
    {"kl_isk1", "grdAramaViewIsk1"},
    {"kl_isk2", "grdAramaViewIsk2"},
    {"kl_isk3", "grdAramaViewIsk3"},
    {"kl_isk4", "grdAramaViewIsk4"},
    {"kl_isk5", "grdAramaViewIsk5"},
    {"kl_isk6", "grdAramaViewIsk6"},
    {"kl_isk7", "grdAramaViewIsk7"},
    {"kl_net_maliyet", "grdAramaViewNetMaliyet"},
    {"kl_kdv_dahil_net_maliyet", "grdAramaViewKDVDahilMaliyet"},
    {"kl_sizin_fiyatiniz", "grdAramaViewSizinFiat"},
    {"kl_muadil", "grdAramaViewmuadil"},
    {"kl_tamamlayici", "grdAramaViewtamamlayici"},
    {"kl_kampanya_fiyati", "grdAramaViewKampanyaFiyati"},
    {"kl_rafkodu", "grdAramaViewRafKodu"},
    {"kl_kampanya", "grdAramaViewKampanya"},
    {"kl_dovizfiat", "grdAramaViewDovizFiat"},
    {"kl_doviztipi", "grdAramaViewDovizTipi"},
    {"KL_KOLIADEDI", "grdAramaViewKoliAdet"},
};

// Shown in steps: the first with the stock status flag, the second also when StokDurum is at least
// 2, the third only when it is 3.
const char *const statusColumns[] = {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1",
                                     "grdAramaViewStokDurumu2"};

// Columns the layout decides; the session's flags may only hide these.
bool layoutColumn(const QString &name)
{
    // Names are compared case-insensitively; the "grdAramaViewPuan" prefix below covers both point
    // columns.
    for (const FlagColumn &fc : flagColumns) {
        if (name.compare(s(fc.column), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char *column : statusColumns) {
        if (name.compare(s(column), Qt::CaseInsensitive) == 0)
            return true;
    }
    return name.startsWith(s("grdAramaViewPuan"), Qt::CaseInsensitive);
}

void setVisible(GridModel &model, const QString &name, bool visible)
{
    // An unknown name (index -1) is ignored, and the model is only told when the visibility really
    // changes.
    const int column = model.columnIndex(name);
    if (column >= 0 && model.column(column).visible != visible)
        model.setColumnVisible(column, visible);
}

bool isBalance(const GridColumn &column)
{
    // Any column whose field starts with "stok_bakiye" counts as a balance, whatever follows.
    return column.field.startsWith(s("stok_bakiye"), Qt::CaseInsensitive);
}

} // namespace

GridColors urunGridRenkleri(const TProperties &p)
{
    GridColors colors;
    colors.firstRow = p.FP_GridFirstColor;
    colors.nextRow = p.FP_GridNextColor;
    colors.activeRow = p.FP_GridActiveColor;
    colors.activeText = p.FP_GridActiveTextColor;
    colors.headerText = p.FP_HeaderTextColor;
    colors.costColumn = p.FP_GridCostCoulmn;
    colors.campaign = p.FP_GridKmpColor;
    return colors;
}

bool bakiyeRengi(const QVariant &value, CellStyle &style)
{
    bool ok = false;
    const double balance = value.toDouble(&ok);
    // A value that is not a number, including an empty or null one, leaves the style untouched and
    // returns false.
    if (!ok)
        return false;
    // Zero counts as not positive: 12 gives green with black text, while 0 and -3 give red with
    // white text.
    if (balance > 0) {
        style.background = QColor(121, 255, 121);
        style.foreground = Qt::black;
    } else {
        style.background = QColor(255, 91, 91);
        style.foreground = Qt::white;
    }
    style.keepOnSelection = true;
    return true;
}

void urunGridStilleriniKur(GridModel &model)
{
    // A positive KAMPANYA paints the whole row in the campaign colour.
    model.setRowStyle([](const GridRow &row, CellStyle &style) {
        if (row.value(s("KAMPANYA")).toDouble() > 0)
            style.background = row.model().colors().campaign;
    });
    model.setCellStyle([](const GridRow &row, const GridColumn &column, CellStyle &style) {
        // The cost colour is only used in rows without a campaign, so campaign rows keep their own
        // colour in this cell.
        if (column.name == s("grdAramaViewKDVDahilMaliyet")
            && row.value(s("KAMPANYA")).toDouble() <= 0) {
            style.background = row.model().colors().costColumn;
        } else if (isBalance(column)) {
            bakiyeRengi(row.value(column.field), style);
        }
    });
}

const QStringList &KolonDuzeni::bayrakAdlari()
{
    // Built once. The order is that of flagColumns with kl_stok_durumu last, and the same list
    // both names the SELECT's columns and reads them back, so the two always match.
    static const QStringList names = [] {
        QStringList list;
        for (const FlagColumn &fc : flagColumns)
            list << s(fc.flag);
        list << s("kl_stok_durumu");
        return list;
    }();
    return names;
}

KolonDuzeni kolonDuzeniOku(db::Connection &connection, const TProgramUser &user)
{
    // For example "SELECT kl_baslik,kl_carpan,kl_resim,...,kl_stok_durumu FROM tb_carisabit WHERE
    // cari_kod = :KODU".
    QString sql = s("SELECT kl_baslik,kl_carpan,") + KolonDuzeni::bayrakAdlari().join(u',');
    QString code;
    if (user.isRepresentative()) {
        sql += s(" FROM tb_plasiyer WHERE plasiyer_giris_kodu = :KODU");
        code = user.PlasiyerKodu;
    } else {
        sql += s(" FROM tb_carisabit WHERE cari_kod = :KODU");
        code = user.CariKodu;
    }
    const db::ResultSet result = connection.query(sql, {{s("KODU"), code}});
    KolonDuzeni duzen;
    // Without a record the layout comes back with its default values.
    if (result.rowCount() == 0)
        return duzen;
    duzen.baslik = result.value(0, s("kl_baslik")).toString();
    duzen.carpan = result.value(0, s("kl_carpan")).toDouble();
    for (const QString &name : KolonDuzeni::bayrakAdlari())
        duzen.bayraklar.insert(name.toLower(), result.value(0, name).toInt());
    return duzen;
}

void gorunurlukUygula(GridModel &model, const TGorunum &gorunum)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        const QString &name = model.column(column).name;
        // Columns the view makes no decision on are left as they are.
        if (!gorunum.karariVar(name))
            continue;
        const bool visible = gorunum.gorunur(name);
        // A hide always applies, but a show only reaches columns outside the layout, so the view
        // cannot bring back a column the layout hid.
        if (!visible)
            setVisible(model, name, false);
        else if (!layoutColumn(name))
            setVisible(model, name, true);
    }
}

void kolonDuzeniUygula(GridModel &model, const KolonDuzeni &duzen, const TProperties &p,
                       const TGorunum &gorunum)
{
    const int sizin = model.columnIndex(s("grdAramaViewSizinFiat"));
    // The caption comes from kl_baslik and is set even when that is empty.
    if (sizin >= 0)
        model.setColumnCaption(sizin, duzen.baslik);
    for (const FlagColumn &fc : flagColumns)
        setVisible(model, s(fc.column), duzen.gosterilir(s(fc.flag)));

    const bool durum = duzen.gosterilir(s("kl_stok_durumu"));
    // With StokDurum 2, for example, the first two status columns show and the third stays hidden.
    setVisible(model, s(statusColumns[0]), durum);
    setVisible(model, s(statusColumns[1]), durum && p.StokDurum >= 2);
    setVisible(model, s(statusColumns[2]), durum && p.StokDurum == 3);

    // The point columns follow the properties, not the layout flags; the view can still hide them,
    // since layoutColumn counts them as layout columns.
    setVisible(model, s("grdAramaViewPuan"), p.PuanUygulamasi);
    setVisible(model, s("grdAramaViewPuanDeger"), p.PuanDeger);
    // Applied last, so the view's hides override everything set above.
    gorunurlukUygula(model, gorunum);
}
