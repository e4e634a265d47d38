/*
 * Edits complementary product groups and their member products in two linked in-place grids. The
 * constructor sets up two EditableQuery objects: groups on tb_tamamlayici_urun keyed by
 * tamamlayici_id, and members on tb_tamamlayici_urundetay keyed by inckeyno and filtered by a
 * :tamamlayici_id parameter. It then builds the grids and installs the checks and signal links. Ac
 * opens the groups, and UyeleriYukle reopens the members of the current group whenever the group
 * row changes, the groups are reset or lose a row, or either query posts. A name cache, refilled
 * by each UyeleriYukle, feeds the member grid's computed name column.
 */
#include "tamamlayici.h"

#include "catalogue/rehber/rehber.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/editablequery.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/grid/gridnavigator.h"
#include "platform/ui/messages.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The one confirmation text used by the delete checks of both grids.
const QString silinsinMi = QStringLiteral("Kayıt silinecek eminmisiniz....");

// Each grid built here hides its export and copy actions and keeps its rows in query order with
// sorting off. Editing starts on a double click, a click on a selected cell, the edit key or any
// typed key.
DataGrid *grid(QWidget *parent, const char *name)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->exportAction()->setVisible(false); // no menu of the grid's own here
    grid->copyAction()->setVisible(false);
    grid->setSortingEnabled(false);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    return grid;
}

// Wraps a grid and its navigator, stacked, in a titled group box for one side of the splitter.
QWidget *bolum(QWidget *parent, const QString &baslik, DataGrid *grid, GridNavigator *navigator)
{
    auto *box = new QGroupBox(baslik, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(grid, 1);
    layout->addWidget(navigator);
    return box;
}

} // namespace

TfrmTamamlayici::TfrmTamamlayici(db::Connection &db, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
{
    // By default the lookup opens RehberAc for the given kind on this connection, with this dialog
    // as parent. setRehber can replace it.
    m_rehber = [this](TRehberListType tur) {
        return RehberAc(tur, {}, m_db, this);
    };
    m_gruplar = new EditableQuery(db, this);
    m_gruplar->setObjectName(s("qryTamamlayici"));
    m_gruplar->setSql(s("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama"));
    m_gruplar->setTable(s("tb_tamamlayici_urun"), s("tamamlayici_id"));
    m_uyeler = new EditableQuery(db, this);
    m_uyeler->setObjectName(s("qryTamamlayiciDetay"));
    // The :tamamlayici_id parameter is filled by UyeleriYukle with the key of the selected group.
    m_uyeler->setSql(
        s("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"));
    m_uyeler->setTable(s("tb_tamamlayici_urundetay"), s("inckeyno"));
    setupUi();
    kurallariKur();
}

void TfrmTamamlayici::setupUi()
{
    setObjectName(s("frmTamamlayici"));
    setWindowTitle(s("Tamamlayıcı Grup Stok Tanımlama"));
    setWindowState(Qt::WindowMaximized);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_grdGrup = grid(this, "grdTamamlayici");
    m_grdGrup->setGridModel(m_gruplar->model());
    GridColumn ad = GridColumn::text(s("grdTamamlayiciAciklama"), s("aciklama"),
                                     s("Tamamlayıcı Ürün Grubu"), 360);
    // The ellipsis column gets the "..." button, and kurallariKur connects that button's
    // ellipsisClicked signal to grupBul.
    ad.editable = true;
    ad.ellipsis = true;
    m_grdGrup->setColumns({ad});
    m_grdGrup->horizontalHeader()->setStretchLastSection(true);
    m_grdGrup->setNewRecordRow(s("Yeni Kayıt Ekleyiniz.."));
    m_navGrup = new GridNavigator(m_grdGrup,
                                  GridNavigator::moveButtons | GridNavigator::PriorPage |
                                      GridNavigator::NextPage | GridNavigator::editButtons |
                                      GridNavigator::Refresh,
                                  this);
    m_navGrup->setObjectName(s("navTamamlayici"));

    m_grdUye = grid(this, "grdTamamlayiciDetay");
    m_grdUye->setGridModel(m_uyeler->model());
    GridColumn kod =
        GridColumn::text(s("grdTamamlayiciDetayStokKodu"), s("stok_kodu"), s("Stok Kodu"), 160);
    kod.editable = true;
    kod.ellipsis = true;
    kod.maxLength = 35;
    GridColumn adi =
        GridColumn::text(s("grdTamamlayiciDetayStokAdi"), QString(), s("Stok Adi"), 420);
    adi.value = [this](const GridRow &row) -> QVariant {
        return stokAdi(row.value(s("stok_kodu")).toString());
    };
    m_grdUye->setColumns({kod, adi});
    m_grdUye->horizontalHeader()->setStretchLastSection(true);
    m_grdUye->setNewRecordRow(s("Yeni Kayıt Ekleyiniz..."));
    // The member navigator has only move and delete buttons. New members are added through the
    // new-record row.
    m_navUye =
        new GridNavigator(m_grdUye, GridNavigator::moveButtons | GridNavigator::Delete, this);
    m_navUye->setObjectName(s("navTamamlayiciDetay"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(bolum(splitter, s("Tamamlayıcı Ürün Grubu"), m_grdGrup, m_navGrup));
    splitter->addWidget(bolum(splitter, s("Ürünler"), m_grdUye, m_navUye));
    // Stretch factors of 2 and 3 give the member side three fifths of any extra width.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(1200, 700);
}

void TfrmTamamlayici::kurallariKur()
{
    // Groups: a group without a name is not written; deleting asks first.
    m_gruplar->setPostCheck([this](int row, bool) {
        // A name that trims to empty, such as "   ", refuses the post, so no nameless group is
        // written.
        return !m_gruplar->model()->value(row, s("aciklama")).toString().trimmed().isEmpty();
    });
    m_gruplar->setDeleteCheck([](int) { return ShowSorgu(silinsinMi); });
    // A new group's key, or another group chosen: its members.
    connect(m_gruplar, &EditableQuery::posted, this, &TfrmTamamlayici::UyeleriYukle,
            Qt::QueuedConnection);
    connect(m_grdGrup->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Reloads when the current row belongs to a different group than the loaded one, or has no
        // key (a new row or no row). Moving within the same group leaves the member grid
        // untouched.
        if (seciliGrup() != m_yukluGrup || seciliGrup().isNull())
            UyeleriYukle();
    });
    connect(m_gruplar->model(), &QAbstractItemModel::modelReset, this,
            &TfrmTamamlayici::UyeleriYukle);
    // Queued, so the members are read after the removal has completed and the current row has
    // settled.
    connect(m_gruplar->model(), &QAbstractItemModel::rowsRemoved, this,
            &TfrmTamamlayici::UyeleriYukle, Qt::QueuedConnection);
    connect(m_navGrup, &GridNavigator::refreshRequested, this, &TfrmTamamlayici::Ac);
    connect(m_grdGrup, &DataGrid::ellipsisClicked, this, &TfrmTamamlayici::grupBul);

    // Members: only under a group; a member names a product of the catalogue.
    m_uyeler->setInsertCheck([this] {
        // A new group that has not been posted yet has a null key, so members cannot be added
        // under it until it is written.
        if (seciliGrup().isNull()) {
            ShowUyari(s("Tamamlayıcı Grubunu tanımlamalısınız..."), 1);
            return false;
        }
        return true;
    });
    m_uyeler->setNewRecordHook(
        [this](int row) { m_uyeler->model()->setValue(row, s("tamamlayici_id"), seciliGrup()); });
    m_uyeler->setPostCheck([this](int row, bool) {
        // A code is accepted only if it is non-empty after trimming and tb_stoksabit has a row
        // with exactly that code.
        const QString kod = m_uyeler->model()->value(row, s("stok_kodu")).toString().trimmed();
        if (kod.isEmpty())
            return false;
        return m_db.query(s("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"),
                          {{s("stok_kodu"), kod}})
                   .rowCount() > 0;
    });
    m_uyeler->setDeleteCheck([](int) { return ShowSorgu(silinsinMi); });
    // The reload after a member is posted refreshes m_adlar, so the new member's name appears.
    connect(m_uyeler, &EditableQuery::posted, this, &TfrmTamamlayici::UyeleriYukle,
            Qt::QueuedConnection);
    connect(m_grdUye, &DataGrid::ellipsisClicked, this, &TfrmTamamlayici::stokSec);
}

void TfrmTamamlayici::Ac()
{
    // Selects the first group, if there is one, before loading. The explicit UyeleriYukle also
    // covers an empty group table, where no row change fires.
    m_gruplar->open();
    if (m_gruplar->model()->rowCount() > 0)
        m_grdGrup->setCurrentIndex(m_gruplar->model()->index(0, 0));
    UyeleriYukle();
}

QVariant TfrmTamamlayici::seciliGrup() const
{
    const QModelIndex current = m_grdGrup->currentIndex();
    if (!current.isValid())
        return QVariant();
    return m_gruplar->model()->value(current.row(), s("tamamlayici_id"));
}

void TfrmTamamlayici::UyeleriYukle()
{
    // Until the groups are open there is no group whose members could be loaded.
    if (!m_gruplar->isOpen())
        return;
    // A member being typed under the group left behind is written if it can be, else dropped.
    GridModel *uyeModel = m_uyeler->model();
    // An unfinished member row is posted if its checks pass and cancelled otherwise, so it is not
    // carried into the next group's rows.
    if (uyeModel->isEditing() && !uyeModel->post())
        uyeModel->cancel();
    // The current member row is kept by position. With row 4 current and 3 members after the
    // reload, qMin(4, 2) puts the cursor on row 2. With no current row it starts at 0.
    const int satir = m_grdUye->currentIndex().isValid() ? m_grdUye->currentIndex().row() : 0;
    const QVariant grup = seciliGrup();
    const db::Params params{{s("tamamlayici_id"), grup}};
    // Joins the group's member codes with tb_stoksabit, so only codes that exist in the catalogue
    // get a name.
    const db::ResultSet adlar =
        m_db.query(s("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                     "tb_tamamlayici_urundetay,tb_stoksabit where  "
                     "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and "
                     "tamamlayici_id=:tamamlayici_id"),
                   params);
    m_adlar.clear();
    for (int row = 0; row < adlar.rowCount(); ++row) {
        // The keys are upper-cased and stokAdi trims and upper-cases its argument, so "abc " in
        // the grid finds the name stored under "ABC". Names are cut to 100 characters.
        m_adlar.insert(adlar.value(row, s("stok_kodu")).toString().toUpper(),
                       adlar.value(row, s("Stok_adi")).toString().left(100));
    }
    m_uyeler->open(params);
    // Records which group the shown members belong to, for the row-change handler's comparison.
    m_yukluGrup = grup;
    if (uyeModel->rowCount() > 0)
        m_grdUye->setCurrentIndex(uyeModel->index(qMin(satir, uyeModel->rowCount() - 1), 0));
}

QString TfrmTamamlayici::stokAdi(const QString &stokKodu) const
{
    // Gives an empty string for a code that is not in the cache.
    return m_adlar.value(stokKodu.trimmed().toUpper());
}

// The group chosen in the lookup becomes the selected one.
void TfrmTamamlayici::grupBul()
{
    const QString secilen = m_rehber(rbTamamlayici);
    if (secilen.isEmpty())
        return;
    // Finds the chosen key among the loaded groups. When locate returns -1 the selection stays
    // where it was.
    const int row = m_gruplar->model()->locate(s("tamamlayici_id"), secilen);
    if (row >= 0)
        m_grdGrup->setCurrentIndex(m_gruplar->model()->index(row, 0));
}

// The product chosen in the lookup is the member's code.
void TfrmTamamlayici::stokSec(const QModelIndex &index)
{
    const QString secilen = m_rehber(rbStok);
    // A cancelled lookup returns an empty string and leaves the cell unchanged.
    if (!secilen.isEmpty())
        m_grdUye->setCellValue(index, secilen);
}

void TfrmTamamlayici::closeEvent(QCloseEvent *event)
{
    // What is still being typed is written if it can be; the rest is given up.
    for (EditableQuery *query : {m_uyeler, m_gruplar}) {
        // Each pending edit is posted if its checks allow it and cancelled otherwise, members
        // before groups, before the dialog closes.
        if (query->model()->isEditing() && !query->model()->post())
            query->model()->cancel();
    }
    QDialog::closeEvent(event);
}
