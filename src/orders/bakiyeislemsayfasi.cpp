/*
 * Builds the two balance list pages and keeps their grids filled from the company database. The
 * shared base lays out an empty button row over a row-selecting grid, and each subclass adds its
 * own buttons and loads its query into that grid. Yenile sets the list-open flag, and
 * IslemleriKapat and IslemiYap check that flag, so they do nothing before a first successful
 * refresh. The decisions page closes every listed row in one transaction and then reloads. A
 * double click passes the row's customer code to the sevkEt or iptalEt callback, and the list
 * reloads afterwards.
 */
#include "bakiyeislemsayfasi.h"

#include "siparisbakiyesql.h"
#include "siparisbirlestirmesql.h"

#include "catalogue/aramakolonlari.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Every column built by miktar shares this number format, so all quantity columns show the same
// grouping and decimals.
const QString miktarBicimi = QStringLiteral("#,##0.##");

QPushButton *buton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

GridColumn metin(const QString &name, const char *field, const QString &caption, int width)
{
    return GridColumn::text(name, QString::fromLatin1(field), caption, width);
}

GridColumn miktar(const QString &name, const char *field, const QString &caption)
{
    // Quantity columns always get width 105, so callers give only the name, field and caption.
    return GridColumn::number(name, QString::fromLatin1(field), caption, miktarBicimi, 105);
}

QList<GridColumn> islemKolonlari()
{
    // Each column's object name is the grid name plus a suffix, e.g. "grdBakiyeIslemleri" +
    // "CariKod" gives "grdBakiyeIslemleriCariKod".
    const auto ad = [](const char *n) {
        return QStringLiteral("grdBakiyeIslemleri") + QString::fromLatin1(n);
    };
    // The stored values of the İşlem choice, IPTAL and SEVK, are the exact strings IslemiYap
    // compares against, so they must change together.
    return {
        metin(ad("CariKod"), "cari_kod", QStringLiteral("Cari Kod"), 90),
        metin(ad("CariIsim"), "cari_isim", QStringLiteral("Cari İsim"), 200),
        GridColumn::date(ad("Tarih"), QStringLiteral("islem_tarih"), QStringLiteral("Tarih")),
        metin(ad("StokKodu"), "stok_kodu", QStringLiteral("Stok Kodu"), 110),
        metin(ad("StokAdi"), "stok_adi", QStringLiteral("Stok Adı"), 200),
        metin(ad("SiparisNo"), "siparis_no", QStringLiteral("Sipariş No"), 135),
        miktar(ad("KalanMiktar"), "kalan_miktar", QStringLiteral("Kalan Miktar")),
        GridColumn::choice(ad("Islem"), QStringLiteral("islem"), QStringLiteral("İşlem"),
                           {{QStringLiteral("IPTAL"), QStringLiteral("İptal Et")},
                            {QStringLiteral("SEVK"), QStringLiteral("Sevk Et")}},
                           80),
        metin(ad("Not"), "ACIKLAMA", QStringLiteral("Not"), 240),
    };
}

QList<GridColumn> plasiyerKolonlari()
{
    const auto ad = [](const char *n) {
        return QStringLiteral("grdMusteriSiparisBakiye") + QString::fromLatin1(n);
    };
    // Each field string is looked up in the result set's column names, so its spelling and case
    // are kept exactly as given here.
    return {
        metin(ad("PlasiyerKodu"), "PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 95),
        metin(ad("CariIsim"), "CARI_ISIM", QStringLiteral("Cari İsim"), 200),
        metin(ad("Il"), "IL", QStringLiteral("İl"), 80),
        metin(ad("Ilce"), "ILCE", QStringLiteral("İlçe"), 80),
        metin(ad("SiparisNo"), "fisno", QStringLiteral("Siparis No"), 135),
        GridColumn::date(ad("Tarih"), QStringLiteral("TARIH"), QStringLiteral("Tarih")),
        metin(ad("StokKodu"), "STOK_KODU", QStringLiteral("Stok Kodu"), 110),
        metin(ad("StokAdi"), "STOK_ADI", QStringLiteral("Stok Adı"), 200),
        metin(ad("UreticiKodu"), "URETICI_KODU", QStringLiteral("Üretici Kodu"), 100),
        metin(ad("Marka"), "MARKA", QStringLiteral("Marka"), 90),
        miktar(ad("StokBakiye"), "STOK_BAKIYE", QStringLiteral("Stok Bakiye")),
        miktar(ad("SiparisMiktari"), "miktar", QStringLiteral("Sipariş Miktarı")),
        miktar(ad("SevkEdilen"), "TESLIMMIK", QStringLiteral("Sevk Edilen")),
        miktar(ad("KalanMiktar"), "KALANMIK", QStringLiteral("Kalan Miktar")),
        GridColumn::money(ad("KalanTutar"), QStringLiteral("kalantutar"),
                          QStringLiteral("Kalan Tutar"), QStringLiteral(",0.00;-,0.00"), 100),
    };
}

} // namespace

// The base leaves m_ust empty for the subclass constructors to fill. The grid gets stretch factor
// 1, so it takes all the height below the button row.
TBakiyeListeSayfasi::TBakiyeListeSayfasi(TfrmListeMain &window, const QString &name,
                                         const QString &gridName, const QList<GridColumn> &columns)
    : m_window(window)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    m_ust = new QHBoxLayout;
    layout->addLayout(m_ust);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(gridName);
    m_grid->setColumns(columns);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->copyAction()->setVisible(false);
    layout->addWidget(m_grid, 1);
}

// This dereferences the grid's model without a check, so it relies on the grid always having one.
GridModel &TBakiyeListeSayfasi::model() const
{
    return *m_grid->gridModel();
}

bool TBakiyeListeSayfasi::oturumAcik() const
{
    // Both an open session and a data module are required; without them, Yenile returns 0 and
    // leaves the grid as it was.
    return m_window.session().SessionOpen && m_window.dataModule();
}

TSiparisBakiyeIslemSayfasi::TSiparisBakiyeIslemSayfasi(TfrmListeMain &window)
    : TBakiyeListeSayfasi(window, QStringLiteral("pnlSiparisBakiyeIslem"),
                          QStringLiteral("grdBakiyeIslemleri"), islemKolonlari())
{
    auto *yenile = buton(QStringLiteral("btnBakiyeIslemYenile"), QStringLiteral("Yenile"), this);
    auto *kapat =
        buton(QStringLiteral("btnIslemleriKapat"), QStringLiteral("İşlemleri Kapat"), this);
    m_ust->addWidget(yenile);
    m_ust->addWidget(kapat);
    m_ust->addStretch(1);
    // The page itself is the connection context, so these lambdas are disconnected when the page
    // is destroyed and never run on a dead this.
    connect(yenile, &QPushButton::clicked, this, [this] { Yenile(); });
    connect(kapat, &QPushButton::clicked, this, [this] { IslemleriKapat(); });
    // The row of any double-clicked index is passed on as it is; IslemiYap rejects rows outside
    // the model.
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { IslemiYap(index.row()); });
}

int TSiparisBakiyeIslemSayfasi::Yenile()
{
    if (!oturumAcik())
        return 0;
    m_grid->setResultSet(
        m_window.dataModule()->dbSirket().query(SiparisBakiyeSql::bakiyeIslemleri()));
    // The flag is set only after the query returned; if the query throws, the page stays not-open
    // and the close and double-click actions stay inert.
    m_listeAcik = true;
    return model().rowCount();
}

void TSiparisBakiyeIslemSayfasi::IslemleriKapat()
{
    // The function leaves without asking when no list has been loaded yet or the list is empty.
    if (!m_listeAcik || model().rowCount() == 0)
        return;
    if (!ShowSorgu(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..")))
        return;
    db::Connection &db = m_window.dataModule()->dbSirket();
    // The closer is recorded by the logged-in user's representative code, the same for every row.
    const QString kapatan = m_window.session().ProgramUser->PlasiyerKodu;
    db.beginTransaction();
    // If any row's close throws, the guard rolls back all earlier rows in this loop, so either
    // every listed decision is closed or none is.
    auto geriAl = qScopeGuard([&db] { db.rollback(); });
    // The model is not reloaded inside the loop, so the row count and each row's inc_key_no stay
    // those that were shown when the user confirmed.
    for (int row = 0; row < model().rowCount(); ++row) {
        db.execute(
            SiparisBirlestirmeSql::bakiyeIslemKapat(),
            {{QStringLiteral("kapatan_kullanici"), kapatan},
             {QStringLiteral("inc_key_no"), model().value(row, QStringLiteral("inc_key_no"))}});
    }
    db.commit();
    // The guard is dismissed only after commit, so a committed transaction is never rolled back.
    geriAl.dismiss();
    ShowUyari(QStringLiteral("İşlemler tamamlandı.."), 0);
    // The grid is reloaded from the database so that it shows the state after closing.
    Yenile();
}

void TSiparisBakiyeIslemSayfasi::IslemiYap(int row)
{
    // An invalid index yields row -1, and stale rows may be past the end; both are ignored here.
    if (!m_listeAcik || row < 0 || row >= model().rowCount())
        return;
    const QString islem = model().value(row, QStringLiteral("islem")).toString();
    const QString cari = model().value(row, QStringLiteral("cari_kod")).toString();
    // The reload runs whenever the function leaves: after a callback returns or throws, and also
    // when the action matches neither value or its callback is unset.
    const auto yenile = qScopeGuard([this] { Yenile(); });
    // For example, a row with islem "SEVK" and cari_kod "C001" calls sevkEt("C001"). Any other
    // islem value calls nothing.
    if (islem == QLatin1String("SEVK") && sevkEt)
        sevkEt(cari);
    else if (islem == QLatin1String("IPTAL") && iptalEt)
        iptalEt(cari);
}

TMusteriSiparisBakiyeSayfasi::TMusteriSiparisBakiyeSayfasi(TfrmListeMain &window)
    : TBakiyeListeSayfasi(window, QStringLiteral("pnlMusteriSiparisBakiye"),
                          QStringLiteral("grdMusteriSiparisBakiye"), plasiyerKolonlari())
{
    auto *yenile =
        buton(QStringLiteral("btnMusteriSiparisBakiyeYenile"), QStringLiteral("Yenile"), this);
    m_ust->addWidget(yenile);
    m_ust->addStretch(1);
    connect(yenile, &QPushButton::clicked, this, [this] { Yenile(); });
}

int TMusteriSiparisBakiyeSayfasi::Yenile()
{
    if (!oturumAcik())
        return 0;
    // ProgramUser is dereferenced unchecked; this relies on an open session always having one.
    const TProgramUser &user = *m_window.session().ProgramUser;
    // A null representative code is sent as an empty string rather than null. SUBEKODU is always
    // bound as a null QVariant.
    m_grid->setResultSet(m_window.dataModule()->dbSirket().query(
        SiparisBakiyeSql::plasiyerBakiyeleri(),
        {{QStringLiteral("PLASIYERKODU"),
          user.PlasiyerKodu.isNull() ? QStringLiteral("") : user.PlasiyerKodu},
         {QStringLiteral("SUBEKODU"), QVariant()}}));
    m_listeAcik = true;
    return model().rowCount();
}
