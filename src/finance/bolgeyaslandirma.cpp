/*
 * Builds the regional aging page: a DataGrid with fixed account columns plus six money buckets S1
 * to S6, a footer of sums, a navigator and a context menu. kolonlar names every column
 * "grdYaslandirmaView" plus a suffix, and the constructor's footer items refer to those same
 * names, so the two must change together. The grid stays empty until btnYaslandirmaYenileClick
 * runs the list procedure, and the menu actions act on the focused row's account through
 * seciliCari. bolgeYaslandirmaSayfasi creates the page once inside its tab and returns that page
 * on every later call.
 */
#include "bolgeyaslandirma.h"

#include "carihareket.h"
#include "yaslandirmaraporu.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/grid/gridnavigator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions such as "Bölge" hold letters outside Latin-1, so they go through UTF-8 rather than
// QLatin1String.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString toplamBicimi = QStringLiteral("###,###,##0.00");

QList<GridColumn> kolonlar(const QStringList &kovalar)
{
    auto text = [](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(QStringLiteral("grdYaslandirmaView") + QLatin1String(name),
                                QLatin1String(field), s(caption), width);
    };
    auto money = [](const QString &name, const char *field, const QString &caption) {
        return GridColumn::money(QStringLiteral("grdYaslandirmaView") + name,
                                 QLatin1String(field), caption, tutarBicimi, 100);
    };
    QList<GridColumn> columns{
        text("Bolge", "KOD_ACIKLAMA", "Bölge", 110),
        text("PlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 80),
        text("Il", "IL", "İl", 90),
        text("Ilce", "ILCE", "İlçe", 90),
        text("CariKod", "CARI_KOD", "Cari Kod", 90),
        text("CariIsim", "CARI_ISIM", "Cari İsim", 220),
        text("KosulKodu", "KOSUL_KODU", "Koşul Kodu", 70),
        GridColumn::number(QStringLiteral("grdYaslandirmaViewVade"), QStringLiteral("VADE"),
                           QStringLiteral("Vade"), QStringLiteral(",0.;-,0."), 60),
        money(QStringLiteral("Bakiye"), "BAKIYE", QStringLiteral("Bakiye")),
        text("Kilit", "KILIT", "Kilit", 40),
    };
    // Bucket i+1 gets the field "S1" to "S6" and the caption kovalar[i]; QStringList::value yields
    // an empty caption when fewer than six captions are passed, never an out-of-range read.
    for (int i = 0; i < 6; ++i) {
        const QByteArray field = "S" + QByteArray::number(i + 1);
        columns << money(QStringLiteral("S%1").arg(i + 1), field.constData(), kovalar.value(i));
    }
    return columns;
}

} // namespace

QStringList yaslandirmaKovaBasliklari(const QString &)
{
    // Every build ages by the same day ranges, as the server's procedure computes them.
    return {QStringLiteral("[-60..0]"),  QStringLiteral("[1..15]"),  QStringLiteral("[16..30]"),
            QStringLiteral("[31..45]"),  QStringLiteral("[46..90]"), QStringLiteral("[91..360]")};
}

TBolgeYaslandirmaSayfasi::TBolgeYaslandirmaSayfasi(TfrmListeMain &window)
    : m_window(window)
{
    setObjectName(QStringLiteral("pnlBolgeYaslandirma"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    auto *yenile = new QPushButton(QStringLiteral("Yenile"), this);
    yenile->setObjectName(QStringLiteral("btnYaslandirmaYenile"));
    ust->addWidget(yenile);
    ust->addStretch(1);
    layout->addLayout(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdYaslandirmaView"));
    // The bucket captions come from yaslandirmaKovaBasliklari, which returns the same six ranges
    // whatever FCompanyBr holds.
    m_grid->setColumns(kolonlar(yaslandirmaKovaBasliklari(window.properties().FCompanyBr)));
    m_grid->setIncrementalSearch(true);
    // Seven sums: the balance and the six buckets. Each name must equal a column name built in
    // kolonlar, e.g. "grdYaslandirmaViewS3" for the third bucket, or that sum has no column to
    // attach to.
    QList<FooterItem> toplamlar{
        FooterItem::sum(QStringLiteral("grdYaslandirmaViewBakiye"), toplamBicimi)};
    for (int i = 1; i <= 6; ++i)
        toplamlar << FooterItem::sum(QStringLiteral("grdYaslandirmaViewS%1").arg(i),
                                     toplamBicimi);
    m_grid->setFooterItems(toplamlar);
    layout->addWidget(m_grid, 1);
    m_navigator = new GridNavigator(m_grid,
                                    GridNavigator::moveButtons | GridNavigator::PriorPage |
                                        GridNavigator::NextPage | GridNavigator::SaveBookmark |
                                        GridNavigator::GotoBookmark | GridNavigator::Filter,
                                    this);
    layout->addWidget(m_navigator);

    // ppExcelPivot3: the statement and the aging of the focused account, and the export.
    QMenu *menu = m_grid->contextMenu();
    menu->setObjectName(QStringLiteral("ppExcelPivot3"));
    auto *ekstre = new QAction(QStringLiteral("Cari Hareket Göster"), menu);
    ekstre->setObjectName(QStringLiteral("mmCariHareketGoster"));
    auto *yaslandirma = new QAction(QStringLiteral("Yaşlandırma Göster"), menu);
    yaslandirma->setObjectName(QStringLiteral("mmYaslandirmaGoster"));
    // The copy entry is hidden, and inserting before the export action puts the two account
    // actions above it in the menu.
    m_grid->copyAction()->setVisible(false);
    menu->insertActions(m_grid->exportAction(), {ekstre, yaslandirma});
    connect(ekstre, &QAction::triggered, this, [this] {
        // Both actions do nothing when no row is focused, because seciliCari then returns an empty
        // string.
        if (const QString cari = seciliCari(); !cari.isEmpty())
            CariHesapDokumu(m_window.session(), cari, this);
    });
    connect(yaslandirma, &QAction::triggered, this, [this] {
        if (const QString cari = seciliCari(); !cari.isEmpty())
            YaslandirmaRaporu(m_window.session(), cari, this);
    });
    connect(yenile, &QPushButton::clicked, this,
            &TBolgeYaslandirmaSayfasi::btnYaslandirmaYenileClick);
}

QString TBolgeYaslandirmaSayfasi::seciliCari() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return QString();
    // The account is read by field name CARI_KOD, so it does not depend on the column's position
    // or on column moves.
    return m_grid->gridModel()->value(current.row(), QStringLiteral("CARI_KOD")).toString();
}

void TBolgeYaslandirmaSayfasi::btnYaslandirmaYenileClick()
{
    TDataListeModul *dm = m_window.dataModule();
    // Without a data module or an open session the grid keeps whatever it already shows.
    if (!dm || !m_window.session().SessionOpen)
        return;
    const QString kod = m_window.session().ProgramUser->CariPlasiyerKodu;
    m_grid->setResultSet(
        dm->dbSirket().query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"),
                             {{QStringLiteral("PLASIYERKODU"),
                               kod.isEmpty() ? QVariant() : QVariant(kod)}}));
}

TBolgeYaslandirmaSayfasi &bolgeYaslandirmaSayfasi(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("tabBolgeYaslandirma"));
    // Only the first call creates the page; later calls find it among the tab's descendants, so
    // the constructor and gorunurlukUygula run once per tab.
    if (auto *existing = tab->findChild<TBolgeYaslandirmaSayfasi *>())
        return *existing;
    auto *page = new TBolgeYaslandirmaSayfasi(window);
    TfrmListeMain::setPageContent(tab, page);
    window.gorunurlukUygula(page);
    return *page;
}
