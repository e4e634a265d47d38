/*
 * Builds the collections list page: two date boxes, the Getir and Tahsilat Kaydet buttons, and a
 * grid of visits with a money column and footer totals. Getir runs ap_ZiyaretListesi for the
 * session's representative code and the chosen range, and puts the result in the grid. The
 * Tahsilat Kaydet button and a double click on a row both go through formuAc, which opens
 * TfrmTahsilat modally on the data module's company connection. Once Getir has run, every form
 * that closes triggers Getir again.
 */
#include "tahsilatlistesi.h"

#include "tahsilat.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/girisalanlari.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Converts the UTF-8 caption literals, which hold Turkish letters, into QString explicitly.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TTahsilatListesi::TTahsilatListesi(TfrmListeMain &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("pnlTahsilatListesi"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    m_dtBaslangic = new TarihKutusu(this);
    m_dtBaslangic->setObjectName(QStringLiteral("dtTahsilatBaslangic"));
    m_dtBitis = new TarihKutusu(this);
    m_dtBitis->setObjectName(QStringLiteral("dtTahsilatBitis"));
    // Both boxes start on today, so Getir before any change lists only today's visits.
    setTarihler(QDate::currentDate(), QDate::currentDate());
    m_btnGetir = new QPushButton(s("Getir"), this);
    m_btnGetir->setObjectName(QStringLiteral("btnTahsilatGetir"));
    m_btnKaydet = new QPushButton(s("Tahsilat Kaydet"), this);
    m_btnKaydet->setObjectName(QStringLiteral("btnTahsilatKayit"));
    ust->addWidget(new QLabel(s("Başlangıç"), this));
    ust->addWidget(m_dtBaslangic);
    ust->addWidget(new QLabel(s("Bitiş"), this));
    ust->addWidget(m_dtBitis);
    ust->addWidget(m_btnGetir);
    ust->addWidget(m_btnKaydet);
    ust->addStretch(1);
    layout->addLayout(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdUListesiView"));
    m_grid->setColumns({
        GridColumn::text(QStringLiteral("grdUListesiViewPlasiyerKodu"),
                         QStringLiteral("PLASIYER_KODU"), s("Plasiyer Kodu"), 90),
        GridColumn::date(QStringLiteral("grdUListesiViewTarih"), QStringLiteral("TARIH"),
                         s("Tarih"), 90),
        GridColumn::text(QStringLiteral("grdUListesiViewCariKod"), QStringLiteral("CARI_KOD"),
                         s("Cari Kod"), 100),
        GridColumn::text(QStringLiteral("grdUListesiViewCariIsim"), QStringLiteral("CARI_ISIM"),
                         s("Cari İsim"), 280),
        GridColumn::text(QStringLiteral("grdUListesiViewIl"), QStringLiteral("IL"), s("İl"), 100),
        GridColumn::text(QStringLiteral("grdUListesiViewIlce"), QStringLiteral("ILCE"), s("İlçe"),
                         110),
        GridColumn::money(QStringLiteral("grdUListesiViewTahsilat"), QStringLiteral("TAHSILAT"),
                          s("Tahsilat Miktarı"), QStringLiteral(",0.00;-,0.00"), 120),
    });
    // Built with no column name; the TAHSILAT field is set afterwards, so this total is tied to
    // the field rather than to a column's object name.
    FooterItem tToplam = FooterItem::sum(QString(), QStringLiteral("#,###.##"), s("T.Toplam"));
    tToplam.field = QStringLiteral("TAHSILAT");
    m_grid->setFooterItems({FooterItem::sum(QStringLiteral("grdUListesiViewTahsilat"),
                                            QStringLiteral("#,###.##"), s("Toplam")),
                            FooterItem::count(QStringLiteral("grdUListesiViewPlasiyerKodu")),
                            tToplam});
    gridMenusunuSinirla(m_grid, true);
    layout->addWidget(m_grid, 1);

    connect(m_btnGetir, &QPushButton::clicked, this, &TTahsilatListesi::btnTahsilatGetirClick);
    connect(m_btnKaydet, &QPushButton::clicked, this, &TTahsilatListesi::btnTahsilatKayitClick);
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            &TTahsilatListesi::grdUListesiViewDblClick);
}

void TTahsilatListesi::setTarihler(const QDate &baslangic, const QDate &bitis)
{
    m_dtBaslangic->setDate(baslangic);
    m_dtBitis->setDate(bitis);
}

void TTahsilatListesi::btnTahsilatGetirClick()
{
    TDataListeModul *dm = m_window.dataModule();
    // With no data module or no open session, nothing is queried, the grid keeps its rows and
    // m_getirildi is left unchanged.
    if (!dm || !m_window.session().SessionOpen)
        return;
    // An empty representative code goes to the procedure as a null parameter (an empty QVariant),
    // not as an empty string.
    const QString plasiyer = m_window.session().ProgramUser->CariPlasiyerKodu;
    m_grid->setResultSet(dm->dbSirket().query(
        QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"),
        {{QStringLiteral("PLSKODU"), plasiyer.isEmpty() ? QVariant() : QVariant(plasiyer)},
         {QStringLiteral("BAS"), m_dtBaslangic->date()},
         {QStringLiteral("BIT"), m_dtBitis->date()}}));
    // Records that the grid now holds a query result; formuAc uses this to decide whether to
    // refresh after the form closes.
    m_getirildi = true;
}

void TTahsilatListesi::btnTahsilatKayitClick()
{
    // Uses the program user's own account code and name, dated today; formuAc opens nothing when
    // that code is empty.
    const TProgramUser &user = *m_window.session().ProgramUser;
    formuAc(user.CariKodu, user.Cariisim, QDate::currentDate());
}

void TTahsilatListesi::grdUListesiViewDblClick()
{
    // The row of the current index is -1 when nothing is current, and the range check below
    // rejects it.
    const int row = m_grid->currentIndex().row();
    const GridModel &model = *m_grid->gridModel();
    if (row < 0 || row >= model.rowCount())
        return;
    // The form opens on the row's own account and visit date, read by field name, so the column
    // order does not matter.
    formuAc(model.value(row, QStringLiteral("CARI_KOD")).toString(),
            model.value(row, QStringLiteral("CARI_ISIM")).toString(),
            model.value(row, QStringLiteral("TARIH")).toDate());
}

void TTahsilatListesi::formuAc(const QString &cariKod, const QString &cariIsim,
                               const QDate &tarih)
{
    TDataListeModul *dm = m_window.dataModule();
    // An empty account code opens no form, and neither does a missing data module or a closed
    // session.
    if (!dm || !m_window.session().SessionOpen || cariKod.isEmpty())
        return;
    {
        // The form lives in this inner block and is parented to the main window; exec blocks, and
        // the form is destroyed at the end of the block, before the list is queried again.
        TfrmTahsilat form(dm->dbSirket(), m_window.session(), cariKod, cariIsim, tarih,
                          &m_window);
        form.exec();
    }
    // What the form recorded shows in the list at once.
    if (m_getirildi)
        btnTahsilatGetirClick();
}
