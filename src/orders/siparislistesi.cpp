/*
 * Builds one order list page from its ONAY value and fills it. The constructor names the widgets
 * after the list, links the line grid under the order grid on siparis_no, and adds the basket
 * action only to the transferred list. Ac fills both grids from stored procedures using the same
 * two parameters. sepeteEkle passes the current order's number to SiparisiSepeteEkle.
 */
#include "siparislistesi.h"

#include "siparistakipkolonlari.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "ordering/siparistensepete.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

TSiparisListesi::TSiparisListesi(TfrmListeMain &window, const QString &onay, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_onay(onay)
{
    // Only exactly "E" builds the transferred list; any other value builds the waiting list's
    // names and columns.
    const bool aktarilan = onay == QLatin1String("E");
    const QString name = aktarilan ? QStringLiteral("grdOnaylanmisSiparis")
                                   : QStringLiteral("grdBekleyenSiparis");
    setObjectName(aktarilan ? QStringLiteral("pnlOnaylanmisSiparis")
                            : QStringLiteral("pnlBekleyenSiparis"));

    m_grid = new DataGrid;
    m_grid->setObjectName(name);
    m_grid->setColumns(siparisListesiKolonlari(name, aktarilan));
    m_detay = new DataGrid;
    m_detay->setObjectName(name + QStringLiteral("Detay"));
    m_detay->setColumns(siparisSatirKolonlari(name, aktarilan));
    GridModel *lines = m_detay->gridModel();
    // The sort is set before any data arrives, so every load of the line grid is ordered by
    // product name.
    lines->sort(lines->columnIndex(name + QStringLiteral("DetayStokAdi")), Qt::AscendingOrder);
    // The link uses siparis_no on both sides; the caption names the detail level.
    m_grid->setDetailGrid(m_detay, QStringLiteral("siparis_no"), QStringLiteral("siparis_no"),
                          QStringLiteral("Stok Bilgileri"));

    auto *detailCaption = new QLabel(QStringLiteral("Stok Bilgileri"));
    detailCaption->setObjectName(name + QStringLiteral("DetayBaslik"));
    QFont bold = detailCaption->font();
    bold.setBold(true);
    detailCaption->setFont(bold);
    auto *lower = new QWidget;
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 2, 0, 0);
    lowerLayout->setSpacing(2);
    lowerLayout->addWidget(detailCaption);
    lowerLayout->addWidget(m_detay, 1);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_grid);
    splitter->addWidget(lower);
    // The order grid gets three parts of the height and the lines two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    if (aktarilan) {
        m_sepeteEkle = m_grid->contextMenu()->addAction(
            QStringLiteral("Sipariş içeriğini sepete ekle"));
        m_sepeteEkle->setObjectName(QStringLiteral("mmSiparisSepeteEkle"));
        connect(m_sepeteEkle, &QAction::triggered, this, &TSiparisListesi::sepeteEkle);
    }
}

void TSiparisListesi::Ac()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen)
        return;
    db::Connection &db = dm->dbSirket();
    // Both procedures get the program user's account code and the list's ONAY value.
    const db::Params params = {{QStringLiteral("CARIKOD"), m_window.session().ProgramUser->CariKodu},
                               {QStringLiteral("ONAY"), m_onay}};
    const db::ResultSet orders = db.query(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"), params);
    // The lines go in first: the upper grid picks the current order's lines when it is filled.
    if (!orders.isEmpty())
        m_detay->setResultSet(
            db.query(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"), params));
    m_grid->setResultSet(orders);
    // Making the first order current shows its lines at once; an empty list leaves no current row.
    if (m_grid->gridModel()->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->gridModel()->index(0, 0));
}

int TSiparisListesi::seciliSiparisNo() const
{
    // A row of -1 means no current order, reported as 0.
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return 0;
    return m_grid->gridModel()->value(row, QStringLiteral("SIPARIS_NO")).toInt();
}

void TSiparisListesi::sepeteEkle()
{
    TDataListeModul *dm = m_window.dataModule();
    const int siparisNo = seciliSiparisNo();
    // Does nothing without a data module, an open session or a positive order number.
    if (!dm || !m_window.session().SessionOpen || siparisNo <= 0)
        return;
    SiparisiSepeteEkle(dm->dbSirket(), *m_window.session().ProgramUser, siparisNo);
}
