/*
 * Lays out the balances tab: a date range with Getir, a row-selecting grid of the logged-in
 * account's open order balances, a button into the decision dialog and two context-menu actions.
 * Getir queries the company database through the window's data module and marks the list as
 * loaded. SiparisIslemleri and SepeteEkle stop early unless that flag is set and rows exist. The
 * watch list and the basket refresh are reached through std::function members set by the owner.
 * Before each fetch, the balance column's visibility is copied from the product search grid.
 */
#include "siparisbakiyesayfasi.h"

#include "siparisbakiyeislem.h"
#include "siparisbakiyesql.h"

#include "catalogue/aramakolonlari.h"
#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/session.h"
#include "ordering/sepetyaz.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QString miktarBicimi = QStringLiteral("#,##0.##");

QString ad(const char *name)
{
    return QStringLiteral("grdSiparisBakiye") + QString::fromLatin1(name);
}

// Field names keep the casing of this query's columns, e.g. FISNO and stok_Adi, and the handlers
// below read rows by these same names.
QList<GridColumn> kolonlar()
{
    GridColumn bakiye = GridColumn::number(ad("Bakiye"), QStringLiteral("STOK_BAKIYE"),
                                           QStringLiteral("Bakiye"), miktarBicimi, 60);
    // Hidden at first; bakiyeKolonunuUygula shows it when the product grid shows its own balance
    // column.
    bakiye.visible = false;
    return {
        GridColumn::text(ad("SiparisNo"), QStringLiteral("FISNO"), QStringLiteral("Sipariş No"),
                         135),
        GridColumn::date(ad("Tarihi"), QStringLiteral("sthar_tarih"), QStringLiteral("Tarihi")),
        GridColumn::text(ad("StokKodu"), QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"),
                         110),
        GridColumn::text(ad("StokAdi"), QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"),
                         220),
        GridColumn::text(ad("UreticiKodu"), QStringLiteral("URETICI_KODU"),
                         QStringLiteral("Üretici Kodu"), 100),
        GridColumn::text(ad("Marka"), QStringLiteral("MARKA"), QStringLiteral("Marka"), 90),
        GridColumn::marker(ad("StokDurumu"), QStringLiteral("STOK_DURUM"),
                           QStringLiteral("Stok Durumu"), stokDurumIsaretleri(), 85),
        bakiye,
        GridColumn::number(ad("SiparisMiktari"), QStringLiteral("STHAR_GCMIK"),
                           QStringLiteral("Sipariş Miktarı"), miktarBicimi, 95),
        GridColumn::number(ad("GonderilenMiktar"), QStringLiteral("TESLIMMIK"),
                           QStringLiteral("Gönderilen Miktar"), miktarBicimi, 125),
        GridColumn::number(ad("KalanMiktar"), QStringLiteral("KALANMIK"),
                           QStringLiteral("Kalan Miktar"), miktarBicimi, 90),
    };
}

QPushButton *buton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TSiparisBakiyeSayfasi::TSiparisBakiyeSayfasi(TfrmListeMain &window)
    : m_window(window)
{
    setObjectName(QStringLiteral("pnlSiparisBakiye"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    // The range starts on 1 January of the previous year and ends today.
    m_dtBaslangic = new QDateEdit(QDate(QDate::currentDate().year() - 1, 1, 1), this);
    m_dtBaslangic->setObjectName(QStringLiteral("dtSiparisBakiyeBaslangic"));
    m_dtBitis = new QDateEdit(QDate::currentDate(), this);
    m_dtBitis->setObjectName(QStringLiteral("dtSiparisBakiyeBitis"));
    for (QDateEdit *edit : {m_dtBaslangic, m_dtBitis}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto *getir = buton(QStringLiteral("btnSiparisBakiyeGetir"), QStringLiteral("Getir"), this);
    auto *islemler = buton(QStringLiteral("btnSiparisBakiyeIslemleri"),
                           QStringLiteral("Sipariş İşlemleri"), this);
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    ust->addWidget(m_dtBaslangic);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    ust->addWidget(m_dtBitis);
    ust->addWidget(getir);
    ust->addStretch(1);
    ust->addWidget(islemler);
    layout->addLayout(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparisBakiye"));
    m_grid->setColumns(kolonlar());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);

    QMenu *menu = m_grid->contextMenu();
    // The grid's copy entry is hidden, and the two actions below are appended to the same context
    // menu.
    m_grid->copyAction()->setVisible(false);
    QAction *takip = menu->addAction(QStringLiteral("Takip Listesine Ekle"));
    takip->setObjectName(QStringLiteral("mmBakiyeTakipListesi"));
    QAction *sepet =
        menu->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    sepet->setObjectName(QStringLiteral("mmBakiyeSepeteEkle"));

    connect(getir, &QPushButton::clicked, this, [this] { Getir(); });
    connect(islemler, &QPushButton::clicked, this, [this] { SiparisIslemleri(); });
    connect(takip, &QAction::triggered, this, [this] { TakipListesineEkle(); });
    connect(sepet, &QAction::triggered, this, [this] { SepeteEkle(); });
}

GridModel &TSiparisBakiyeSayfasi::model() const
{
    return *m_grid->gridModel();
}

void TSiparisBakiyeSayfasi::bakiyeKolonunuUygula()
{
    const GridModel &urunler = *aramaSayfasi(m_window).model();
    // Matches the columns by object name. If either grid lacks its balance column, the visibility
    // is left unchanged.
    const int kaynak = urunler.columnIndex(QStringLiteral("grdAramaViewBakiye"));
    const int hedef = model().columnIndex(ad("Bakiye"));
    if (kaynak >= 0 && hedef >= 0)
        model().setColumnVisible(hedef, urunler.column(kaynak).visible);
}

int TSiparisBakiyeSayfasi::Getir()
{
    const Session &session = m_window.session();
    TDataListeModul *dm = m_window.dataModule();
    // Without an open session or a data module, nothing is queried, 0 is returned and the loaded
    // flag keeps its value.
    if (!session.SessionOpen || !dm)
        return 0;
    bakiyeKolonunuUygula();
    // Both dates are sent as the start of their day. A query error propagates before the flag
    // below is set.
    m_grid->setResultSet(
        dm->dbSirket().query(SiparisBakiyeSql::bakiyeler(),
                             {{QStringLiteral("CARKODS"), session.ProgramUser->CariKodu},
                              {QStringLiteral("ILKTARIH"), m_dtBaslangic->date().startOfDay()},
                              {QStringLiteral("SONTARIH"), m_dtBitis->date().startOfDay()}}));
    // The flag is set only after a successful fetch. The other actions also require at least one
    // row.
    m_listeAcik = true;
    return model().rowCount();
}

void TSiparisBakiyeSayfasi::SiparisIslemleri()
{
    if (!m_listeAcik || model().rowCount() == 0)
        return;
    // The dialog shows its balance column only when this grid currently shows it; a missing column
    // counts as hidden.
    const int bakiye = model().columnIndex(ad("Bakiye"));
    // The dialog gets the whole list rather than the selection, runs modally and writes its
    // decisions itself.
    TfrmSiparisBakiyeIslem form(m_window.dataModule()->dbSirket(), *m_window.session().ProgramUser,
                                model().resultSet(), bakiye >= 0 && model().column(bakiye).visible,
                                &m_window);
    form.exec();
}

void TSiparisBakiyeSayfasi::SepeteEkle()
{
    if (!ShowSorgu(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")))
        return;
    const int row = m_grid->currentIndex().row();
    if (!m_listeAcik || model().rowCount() == 0 || row < 0)
        return;
    const TProgramUser &user = *m_window.session().ProgramUser;
    db::Connection &db = m_window.dataModule()->dbSirket();
    const QString stokKodu = model().value(row, QStringLiteral("stok_kodu")).toString();
    // The remaining quantity both closes the balance and becomes the basket quantity.
    const double kalan = model().value(row, QStringLiteral("KALANMIK")).toDouble();

    db.beginTransaction();
    // The IPTAL decision and the basket line share one transaction, so a throw from either write
    // rolls back both.
    auto geriAl = qScopeGuard([&db] { db.rollback(); });
    SiparisBakiyeSql::kararYaz(db, user,
                               {stokKodu, model().value(row, QStringLiteral("FISNO")).toString(),
                                kalan, QStringLiteral("IPTAL"), QStringLiteral("Sepete eklendi.")});
    // The line is built from the user, the product and the quantity. The discount and special
    // price are then zeroed, and the note records the source.
    SepetSatiri satir = SepetSatiri::kullanici(user, stokKodu, kalan);
    satir.cepIsk = 0;
    satir.spNot = QStringLiteral("Sipariş Bakiyeden");
    satir.ozelFiyat = 0;
    sepeteEkle(db, satir);
    db.commit();
    geriAl.dismiss();
    // The basket refresh runs only after the commit, and only if the owner has set it.
    if (sepetYenile)
        sepetYenile();
    // QString::number prints the quantity in short form, e.g. 5.0 as 5 and 2.5 as 2.5.
    ShowUyari(QStringLiteral("Sipariş Bakiyesi ") + stokKodu + QStringLiteral(" Kodlu stok ") +
                  QString::number(kalan) + QStringLiteral(" adet olarak eklendi"),
              0);
}

void TSiparisBakiyeSayfasi::TakipListesineEkle()
{
    const int row = m_grid->currentIndex().row();
    // Needs a callback and a current row inside the model; otherwise nothing happens.
    if (!takipListesi || row < 0 || row >= model().rowCount())
        return;
    takipListesi(model().value(row, QStringLiteral("stok_kodu")).toString(),
                 model().value(row, QStringLiteral("stok_Adi")).toString());
}
