/*
 * Builds the equivalent-stock dialog: a row of search criteria (quick search text, brand, numeric
 * group id) above a read-only product grid filled by the ap_HizliStok procedure. Ac fills the
 * brand list from ap_Marka and runs the first search, and Bul runs the search again with whatever
 * the criteria hold. The grid's context menu gets two actions. Each collects the stock codes of
 * the selected rows, asks for confirmation, hands the codes to muadilGrubuOlustur or
 * muadildenCikar, and searches again so the grid shows the new group ids. All reading and writing
 * goes through the db::Connection held by reference, so that connection must outlive the dialog.
 */
#include "stokmuadil.h"

#include "muadilgrup.h"

#include "catalogue/aramakolonlari.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns a UTF-8 literal into a QString, so that the Turkish captions and messages keep characters
// such as ı and ş.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Returns the product grid's columns: the picture marker first, then the fixed text, balance and
// price columns, then five KOD_n and eight KULLnS columns made by loops. Every object name is
// 'grdStokMuadil' plus a suffix, which keeps the names unique. For i = 3 the second loop gives the
// name grdStokMuadilKull3s, the field KULL3S and the caption Kull3s.
QList<GridColumn> kolonlar()
{
    GridColumn resim = resimKolonu(false); // the product grid's picture marker
    // The column comes from resimKolonu(false), and its name, caption and width are then replaced
    // for this grid.
    resim.name = s("grdStokMuadilResim");
    resim.caption = s("Resim");
    resim.width = 40;
    QList<GridColumn> c{resim};
    const auto metin = [](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(s("grdStokMuadil") + s(name), s(field), s(caption), width);
    };
    c << metin("StokKodu", "STOK_KODU", "Stok Kodu", 120);
    c << metin("StokAdi", "STOK_ADI", "Stok Adı", 400);
    c << metin("UreticiKodu", "URETICI_KODU", "Üretici Kodu", 80);
    c << GridColumn::number(s("grdStokMuadilStokBakiye"), s("STOK_BAKIYE"), s("Stok Bakiye"),
                            QString(), 80);
    // The format string has a positive section and a negative section, separated by the semicolon.
    c << GridColumn::money(s("grdStokMuadilSatis1"), s("SATIS1"), s("Satış Fiyat1"),
                           s(",0.00;-,0.00"), 100);
    c << metin("MuadilId", "MUADIL_KOD", "Muadil ID", 80);
    c << metin("Marka", "MARKA", "Marka", 80);
    c << metin("GrupKodu", "GRUP_KODU", "Grup Kodu", 60);
    for (int i = 1; i <= 5; ++i) {
        c << GridColumn::text(s("grdStokMuadilKod%1").arg(i), s("KOD_%1").arg(i),
                              s("Kod %1").arg(i), 60);
    }
    for (int i = 1; i <= 8; ++i) {
        c << GridColumn::text(s("grdStokMuadilKull%1s").arg(i), s("KULL%1S").arg(i),
                              s("Kull%1s").arg(i), 60);
    }
    return c;
}

} // namespace

TfrmStokMuadil::TfrmStokMuadil(db::Connection &db, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
{
    setupUi();
}

void TfrmStokMuadil::setupUi()
{
    setObjectName(s("frmStokMuadil"));
    setWindowTitle(s("Muadil Stok Tanımlama"));

    m_edtHizliArama = new QLineEdit(this);
    m_edtHizliArama->setObjectName(s("edtHizliArama"));
    m_edtHizliArama->setMinimumWidth(260);
    forceUpperCase(m_edtHizliArama);
    m_cmbMarka = new QComboBox(this);
    m_cmbMarka->setObjectName(s("cmbMarka"));
    m_cmbMarka->setMinimumWidth(180);
    m_edtMuadilId = new QLineEdit(this);
    m_edtMuadilId->setObjectName(s("edtMuadilId"));
    m_edtMuadilId->setMaximumWidth(90);
    // Accepts an empty field or up to nine digits. The MUADILID parameter is therefore always
    // empty or a number of at most 999999999, which fits in a 32-bit int.
    m_edtMuadilId->setValidator(
        new QRegularExpressionValidator(QRegularExpression(s("\\d{0,9}")), m_edtMuadilId));
    m_btnBul = new QPushButton(s("Bul"), this);
    m_btnBul->setObjectName(s("btnBul"));
    // As the dialog's default button, it is pressed by Enter in any criteria field, so Enter runs
    // the search.
    m_btnBul->setDefault(true);
    connect(m_btnBul, &QPushButton::clicked, this, &TfrmStokMuadil::Bul);

    auto *kriterler = new QHBoxLayout;
    // Each label is made the buddy of its field, and the two are added side by side in the order
    // of the calls.
    const auto etiket = [this, kriterler](const char *text, QWidget *field) {
        auto *label = new QLabel(s(text), this);
        label->setBuddy(field);
        kriterler->addWidget(label);
        kriterler->addWidget(field);
    };
    etiket("Hızlı Arama", m_edtHizliArama);
    etiket("Marka", m_cmbMarka);
    etiket("Muadil id", m_edtMuadilId);
    kriterler->addWidget(m_btnBul);
    kriterler->addStretch(1);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(s("grdStokMuadil"));
    m_grid->setColumns(kolonlar());
    // Extended selection lets several rows be chosen at once, which the grouping actions need.
    // With no edit triggers the grid stays read-only.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->copyAction()->setVisible(false);
    QMenu *menu = m_grid->contextMenu();
    auto *muadilYap = new QAction(s("Seçilenleri Muadil yap"), menu);
    muadilYap->setObjectName(s("mmMuadilYap"));
    auto *muadildenCikar = new QAction(s("Seçilenleri Muadilden Çıkar"), menu);
    muadildenCikar->setObjectName(s("mmMuadildenCikar"));
    // Inserting before the export action puts the two new items above it in the grid's menu.
    menu->insertAction(m_grid->exportAction(), muadilYap);
    menu->insertAction(m_grid->exportAction(), muadildenCikar);
    connect(muadilYap, &QAction::triggered, this, &TfrmStokMuadil::SecilenleriMuadilYap);
    connect(muadildenCikar, &QAction::triggered, this, &TfrmStokMuadil::SecilenleriMuadildenCikar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kriterler);
    layout->addWidget(m_grid, 1);
    resize(1200, 640);
}

GridModel *TfrmStokMuadil::model() const
{
    return m_grid->gridModel();
}

void TfrmStokMuadil::Ac()
{
    // The brand list starts with an empty item, followed by each MARKA row from ap_Marka. Index -1
    // then leaves nothing selected, so the first search runs without a brand.
    const db::ResultSet markalar = m_db.query(s("EXEC ap_Marka"));
    m_cmbMarka->clear();
    m_cmbMarka->addItem(QString());
    for (int row = 0; row < markalar.rowCount(); ++row)
        m_cmbMarka->addItem(markalar.value(row, s("MARKA")).toString());
    m_cmbMarka->setCurrentIndex(-1);
    Bul();
}

void TfrmStokMuadil::Bul()
{
    // With no item selected (index -1) the brand parameter is a null QString. Choosing the empty
    // first item sends that item's empty text instead.
    const QString marka = m_cmbMarka->currentIndex() >= 0 ? m_cmbMarka->currentText() : QString();
    m_grid->setResultSet(m_db.query(s("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"),
                                    {{s("METIN"), m_edtHizliArama->text()},
                                     {s("MARKA"), marka},
                                     {s("MUADILID"), m_edtMuadilId->text()}}));
}

QStringList TfrmStokMuadil::secilenKodlar() const
{
    // The selected rows are sorted, so the codes come out in grid order whatever order the
    // selection model reports. With rows 7, 2 and 5 selected, the list holds the codes of rows 2,
    // 5 and 7.
    QList<int> rows;
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QStringList kodlar;
    for (int row : rows)
        kodlar << model()->value(row, s("STOK_KODU")).toString();
    return kodlar;
}

void TfrmStokMuadil::SecilenleriMuadilYap()
{
    const QStringList kodlar = secilenKodlar();
    // With nothing selected there is nothing to group: no question, no number drawn.
    if (kodlar.isEmpty() || !ShowSorgu(s("Seçili stoklar muadil yapılacak eminmisiniz")))
        return;
    // The codes are passed on only after the user confirms. The search then runs again so that the
    // MUADIL_KOD column shows the result.
    muadilGrubuOlustur(m_db, kodlar);
    ShowUyari(s("Seçilen stoklar muadil yapıldı.."), 0);
    Bul();
}

void TfrmStokMuadil::SecilenleriMuadildenCikar()
{
    const QStringList kodlar = secilenKodlar();
    if (kodlar.isEmpty() || !ShowSorgu(s("Seçili stoklar muadillikten çıkarılacak eminmisiniz")))
        return;
    // Same flow as the grouping action: confirm, remove the codes from their groups, report, then
    // search again.
    muadildenCikar(m_db, kodlar);
    ShowUyari(s("Seçilen stoklar muadillikten çıkarıldı.."), 0);
    Bul();
}
