/*
 * Specialises the stock movement window for the signed-in user's account. The constructor adds the
 * account rows above the base header, sets the grid's columns and wires the account box and double
 * clicks. Yukle queries the product's movements for the selected account and fills the grid, and
 * DetayGoster opens one row in the detail dialog.
 */
#include "stokhareket.h"

#include "stokhareketdetay.h"
#include "stokhareketsorgu.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QList<GridColumn> kolonlar(bool fiyatlarGizli)
{
    const QString fiyat = QStringLiteral(",0.00;-,0.00");
    GridColumn kdvli =
        GridColumn::money(QStringLiteral("grdStokHareketKdvliFiyat"), QStringLiteral("KDVLI"),
                          QStringLiteral("Kdv'li Fiyat"), fiyat, 90);
    GridColumn dovizTipi =
        GridColumn::text(QStringLiteral("grdStokHareketDovizTipi"), QStringLiteral("STHAR_DOVTIP"),
                         QStringLiteral("Döviz Tipi"), 70);
    GridColumn dovizFiyat = GridColumn::money(QStringLiteral("grdStokHareketDovizFiyat"),
                                              QStringLiteral("STHAR_DOVFIAT"),
                                              QStringLiteral("Döviz Fiyat"), fiyat, 90);
    // The three columns are edited through pointers before they are copied into the list, so one
    // flag hides all three when the firm's prices are to stay hidden.
    for (GridColumn *gizli : {&kdvli, &dovizTipi, &dovizFiyat})
        gizli->visible = !fiyatlarGizli;
    // Ten columns in all; the three price-related ones follow Fiyat.
    return {
        GridColumn::date(QStringLiteral("grdStokHareketTarih"), QStringLiteral("STHAR_TARIH"),
                         QStringLiteral("Tarih"), 80),
        GridColumn::text(QStringLiteral("grdStokHareketBelgeNo"), QStringLiteral("FISNO"),
                         QStringLiteral("Belge No"), 100),
        GridColumn::text(QStringLiteral("grdStokHareketTip"), QStringLiteral("STHAR_HTUR"),
                         QStringLiteral("Tip"), 40),
        GridColumn::money(QStringLiteral("grdStokHareketFiyat"), QStringLiteral("STHAR_NF"),
                          QStringLiteral("Fiyat"), fiyat, 90),
        kdvli,
        dovizTipi,
        dovizFiyat,
        GridColumn::number(QStringLiteral("grdStokHareketSubeKodu"), QStringLiteral("SUBE_KODU"),
                           QStringLiteral("Şube Kodu"), QString(), 70),
        GridColumn::number(QStringLiteral("grdStokHareketGiris"), QStringLiteral("CLC_GIRIS_MIK"),
                           QStringLiteral("Giriş Miktarı"), QString(), 90),
        GridColumn::number(QStringLiteral("grdStokHareketCikis"), QStringLiteral("CLC_CIKIS_MIK"),
                           QStringLiteral("Çıkış Miktarı"), QString(), 90),
    };
}

} // namespace

TfrmStokHareket::TfrmStokHareket(db::Connection &db, const TProgramUser &user, const QString &firma,
                                 const QString &stokKodu, const QString &stokAdi, QWidget *parent)
    : TStokHareketPenceresi(db, stokKodu, stokAdi, parent)
{
    setObjectName(QStringLiteral("frmStokHareket"));
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));

    m_cmbCariKodu = new QComboBox(this);
    m_cmbCariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
    // The box holds only the user's own account code, so no other account can be chosen.
    m_cmbCariKodu->addItem(user.CariKodu);
    // This is set before the signal is connected, so building the window loads nothing; the first
    // load has to come from a later call to Yukle.
    m_cmbCariKodu->setCurrentIndex(0);
    auto *cariAdi = new QLineEdit(user.Cariisim, this);
    cariAdi->setObjectName(QStringLiteral("edtCariAdi"));
    cariAdi->setReadOnly(true);
    // Rows 0 and 1 put the account above the rows the base window's header already holds.
    baslik()->insertRow(0, QStringLiteral("Cari Kodu"), m_cmbCariKodu);
    baslik()->insertRow(1, QStringLiteral("Cari Adı"), cariAdi);

    grid()->setObjectName(QStringLiteral("grdStokHareket"));
    grid()->setColumns(kolonlar(stokHareketFiyatlariGizli(firma)));
    connect(m_cmbCariKodu, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A cleared box reports index -1, which loads nothing.
        if (index >= 0)
            Yukle();
    });
    connect(grid(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { DetayGoster(index.row()); });
}

void TfrmStokHareket::Yukle()
{
    // The table is checked before any SQL is built with it; a refused one fails like a
    // missing one.
    const QString tablo = hareketTablosu(yilDegeri(), yilDegerleri(), db().settings().engine);
    // The product code and the selected account go in as the named parameters STOKKOD and CARIKOD,
    // and the rows pass through satisIskontosuEkle before the grid gets them.
    const db::ResultSet rows = db().query(
        cariStokHareketSorgusu(tablo), {{QStringLiteral("STOKKOD"), kod()},
                                        {QStringLiteral("CARIKOD"), m_cmbCariKodu->currentText()}});
    grid()->setResultSet(satisIskontosuEkle(rows));
    // When rows came back, the first becomes current; an empty result leaves no current row.
    if (model()->rowCount() > 0)
        grid()->setCurrentIndex(model()->index(0, 0));
}

void TfrmStokHareket::DetayGoster(int row)
{
    // A double click outside the rows gives -1, which stops here along with any row past the
    // model's end.
    if (row < 0 || row >= model()->rowCount())
        return;
    // The view row is mapped with dataRow before the GridRow is built, so the detail shows the
    // data row behind that view row.
    TFrmStokHareketDetay detay(GridRow(model(), model()->dataRow(row)), this);
    detay.exec();
}
