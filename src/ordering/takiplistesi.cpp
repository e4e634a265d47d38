/*
 * Shows watched products of the account that have arrived. TakipListesiDenetle, run by a timer or
 * a button, reads them with takipListesiGelenler and, when there are any, shows TfrmTakipListesi.
 * The dialog collects the rows whose tick changed and writes their onay to tb_stoktakiplistesi
 * when the current cell moves or when "Sepete Ekle" is pressed. "Sepete Ekle" then moves each
 * ticked row into the basket and deletes it from the watch list, one transaction per row, and
 * closes the dialog.
 */
#include "takiplistesi.h"

#include "sepetyaz.h"

#include "catalogue/aramakolonlari.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Joins the watch list to vw_liste by stock code and keeps only the account's rows whose
// stok_durum is one of the two listed codes. The inckeyno and onay columns are what the dialog
// needs to write ticks back.
const QString gelenlerSql = QStringLiteral(
    "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU "
    "from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "
    "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')");

} // namespace

db::ResultSet takipListesiGelenler(db::Connection &db, const QString &cariKodu)
{
    return db.query(gelenlerSql, {{QStringLiteral("cari_kodu"), cariKodu}});
}

TfrmTakipListesi::TfrmTakipListesi(db::Connection &db, Session &session,
                                   const db::ResultSet &gelenler, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(s("Takip Listesi Gelenler"));
    auto *layout = new QVBoxLayout(this);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTakipGelenView"));
    GridColumn onay = GridColumn::checkBox(QStringLiteral("grdTakipGelenViewOnay"),
                                           QStringLiteral("onay"), s("Onay"), 1, 0, 50);
    // The tick is the only editable column; its edits raise checkToggled, which is connected
    // below.
    onay.editable = true;
    m_grid->setColumns({
        GridColumn::text(QStringLiteral("grdTakipGelenViewStokKodu"), QStringLiteral("stok_kodu"),
                         s("Stok Kodu"), 120),
        GridColumn::text(QStringLiteral("grdTakipGelenViewStokAdi"), QStringLiteral("stok_adi"),
                         s("Stok Adı"), 240),
        GridColumn::text(QStringLiteral("grdTakipGelenViewMarka"), QStringLiteral("MARKA"),
                         s("Marka"), 110),
        GridColumn::text(QStringLiteral("grdTakipGelenViewUreticiKodu"),
                         QStringLiteral("URETICI_KODU"), s("Üretici Kodu"), 110),
        GridColumn::money(QStringLiteral("grdTakipGelenViewMiktar"), QStringLiteral("miktar"),
                          s("Miktar"), QStringLiteral(",0.00;-,0.00"), 80),
        GridColumn::marker(QStringLiteral("grdTakipGelenViewStokDurum"),
                           QStringLiteral("stok_durum"), s("Stok Durumu"), stokDurumIsaretleri(),
                           80),
        onay,
    });
    gridMenusunuSinirla(m_grid, false);
    // The grid shows the result set it was given; the dialog runs no query of its own to fill it.
    m_grid->setResultSet(gelenler);
    layout->addWidget(m_grid, 1);

    auto *dugmeler = new QHBoxLayout;
    m_btnSepeteEkle = new QPushButton(s("Sepete Ekle"), this);
    m_btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    m_btnVazgec = new QPushButton(s("Vazgeç"), this);
    m_btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    // With auto-default off for both buttons, Enter in the grid presses neither of them.
    for (QPushButton *button : {m_btnSepeteEkle, m_btnVazgec})
        button->setAutoDefault(false);
    dugmeler->addStretch(1);
    dugmeler->addWidget(m_btnSepeteEkle);
    dugmeler->addWidget(m_btnVazgec);
    layout->addLayout(dugmeler);

    connect(m_grid->gridModel(), &GridModel::checkToggled, this,
            [this](const QModelIndex &index) {
                // The view row is mapped to its data row, so a sorted grid still records the right
                // watch-list row. The set keeps one entry per row however often it is toggled.
                m_yazilacak.insert(m_grid->gridModel()->dataRow(index.row()));
            });
    // Moving on from the tick writes it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { onaylariYaz(); });
    connect(m_btnSepeteEkle, &QPushButton::clicked, this, &TfrmTakipListesi::btnSepeteEkleClick);
    connect(m_btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 420);
}

void TfrmTakipListesi::onaylariYaz()
{
    const GridModel &model = *m_grid->gridModel();
    const int key = model.fieldIndex(QStringLiteral("inckeyno"));
    const int onay = model.fieldIndex(QStringLiteral("onay"));
    // The set is emptied before writing, so each pending row is written once with its current
    // value; a tick set and cleared again writes 0.
    const QSet<int> satirlar = std::exchange(m_yazilacak, {});
    for (int row : satirlar) {
        m_db.execute(QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:ONAY "
                                    "WHERE INCKEYNO=:KEY"),
                     {{QStringLiteral("ONAY"), model.dataValue(row, onay).toInt() == 1 ? 1 : 0},
                      {QStringLiteral("KEY"), model.dataValue(row, key)}});
    }
}

bool TfrmTakipListesi::btnSepeteEkleClick()
{
    // Pending ticks are stored first, so the rows that stay on the watch list keep their ticks in
    // the table.
    onaylariYaz();
    const GridModel &model = *m_grid->gridModel();
    const int key = model.fieldIndex(QStringLiteral("inckeyno"));
    const int onay = model.fieldIndex(QStringLiteral("onay"));
    QList<int> isaretli;
    // Walks the rows in grid order but collects data rows, the indexes dataValue expects.
    for (int row = 0; row < model.rowCount(); ++row) {
        const int dataRow = model.dataRow(row);
        if (model.dataValue(dataRow, onay).toInt() == 1)
            isaretli << dataRow;
    }
    // With nothing ticked a warning is shown and the dialog stays open.
    if (isaretli.isEmpty()) {
        ShowUyari(s("Sepete ekleme istediğiniz satırları Onaylamalısınız..."), 1);
        return false;
    }
    const TProgramUser &user = *m_session.ProgramUser;
    const int stok = model.fieldIndex(QStringLiteral("stok_kodu"));
    const int miktar = model.fieldIndex(QStringLiteral("miktar"));
    // Each row gets its own transaction, so rows committed before a failure stay in the basket and
    // off the watch list. The guard rolls back only the row that failed.
    for (int row : std::as_const(isaretli)) {
        // The basket line and the watch-list row go together or not at all.
        m_db.beginTransaction();
        auto geriAl = qScopeGuard([this] { m_db.rollback(); });
        // The watched quantity goes into the basket unchanged, under the session user.
        sepeteEkle(m_db, SepetSatiri::kullanici(user, model.dataValue(row, stok).toString(),
                                                model.dataValue(row, miktar).toDouble()));
        m_db.execute(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"),
                     {{QStringLiteral("KEY"), model.dataValue(row, key)}});
        m_db.commit();
        geriAl.dismiss();
    }
    ShowUyari(s("Takip listesindeki ürünler sepete eklendi..."), 0);
    accept();
    return true;
}

void TakipListesiDenetle(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    QTimer *timer = window.timer(QStringLiteral("tmrTakipListesi"));
    if (!dm || !window.session().SessionOpen || !timer)
        return;
    // Stopping the timer keeps further timeouts from starting another check while the read runs or
    // the modal dialog is open.
    timer->stop();
    // The next check comes whatever happens to this one.
    auto yeniden = qScopeGuard([timer] { timer->start(); });
    db::ResultSet gelenler;
    try {
        // Any exception from the read ends the check silently; the guard still restarts the timer.
        gelenler = takipListesiGelenler(dm->dbSirket(), window.session().ProgramUser->CariKodu);
    } catch (...) {
        // A failed check is not reported; the next one may succeed.
        return;
    }
    // No arrivals means no window.
    if (gelenler.isEmpty())
        return;
    TfrmTakipListesi dialog(dm->dbSirket(), window.session(), gelenler, &window);
    // The dialog does its own database writes; its result is not used here.
    dialog.exec();
}
