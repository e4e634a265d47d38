/*
 * Builds a lookup dialog from one RehberTanim: a left column of captions and filter edits placed
 * at fixed positions, and a grid whose columns follow the definition's fields. Bul gathers the
 * edit texts in field order and passes them to rehberSorgu, which returns the SQL and its
 * parameters; the rows then go into the grid. sec takes the definition's return field from the
 * current row and accepts. m_sorgulandi keeps sec from choosing anything before a search has run.
 * The default button follows the focus, so Enter searches while in a filter edit and chooses while
 * in the grid.
 */
#include "baserehberform.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The left column: "Bul" on top, then a caption and an edit per field, 44 pixels apart.
constexpr int solSutunGenisligi = 178;
constexpr int ilkEtiketY = 40;
// Field i's caption sits at 40 + 44·i and its edit 18 pixels lower, at 58 + 44·i; the third field
// (i = 2) has its caption at 128 and its edit at 146.
constexpr int ilkKutuY = 58;
constexpr int satirAraligi = 44;

} // namespace

// m_tanim refers to the static definition that rehberTanim keeps, which outlives the dialog.
TBaseRehberForm::TBaseRehberForm(TRehberListType tur, db::Connection &connection, RehberKisit kisit,
                                 QWidget *parent)
    : QDialog(parent)
    , m_tur(tur)
    , m_tanim(rehberTanim(tur))
    , m_connection(connection)
    , m_kisit(std::move(kisit))
{
    setupUi();
}

TBaseRehberForm::~TBaseRehberForm() = default;

void TBaseRehberForm::setupUi()
{
    setObjectName(QStringLiteral("BaseRehberForm"));
    setWindowTitle(m_tanim.baslik);
    // The main window's colours.
    setAttribute(Qt::WA_WindowPropagation);

    auto *sol = new QWidget(this);
    sol->setObjectName(QStringLiteral("pnlFiltre"));
    sol->setFixedWidth(solSutunGenisligi);
    m_btnBul = new QPushButton(QStringLiteral("Bul"), sol);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    // Within the 178-pixel column the button is 175 wide, matching the captions.
    m_btnBul->setGeometry(0, 6, 175, 28);
    for (int i = 0; i < m_tanim.alanlar.size(); ++i) {
        const RehberAlan &alan = m_tanim.alanlar.at(i);
        auto *etiket = new QLabel(QStringLiteral("  ") + alan.baslik, sol);
        etiket->setObjectName(QStringLiteral("lbl") + alan.alan);
        etiket->setAutoFillBackground(true);
        etiket->setStyleSheet(
            QStringLiteral("QLabel { background-color: #808080; color: white; }"));
        etiket->setGeometry(0, ilkEtiketY + i * satirAraligi, 175, 22);
        auto *kutu = new QLineEdit(sol);
        kutu->setObjectName(alan.alan);
        kutu->setGeometry(0, ilkKutuY + i * satirAraligi, 173, 25);
        etiket->setBuddy(kutu);
        m_filtreler << kutu;
    }
    // With three fields this is 58 + 3·44 = 190, which clears the last edit (146 + 25).
    const int solYukseklik = ilkKutuY + int(m_tanim.alanlar.size()) * satirAraligi;
    sol->setMinimumHeight(solYukseklik);

    QList<GridColumn> kolonlar;
    for (const RehberAlan &alan : m_tanim.alanlar) {
        GridColumn kolon;
        kolon.name = alan.alan;
        kolon.field = alan.alan;
        kolon.caption = alan.baslik;
        kolon.width = alan.genislik;
        kolon.kind = alan.tur;
        kolon.format = alan.bicim;
        kolonlar << kolon;
    }
    m_grdRehber = new DataGrid(this);
    m_grdRehber->setObjectName(QStringLiteral("grdRehber"));
    m_grdRehber->setColumns(kolonlar);
    m_grdRehber->horizontalHeader()->setSectionsMovable(false);
    // Enter in the grid and a double click both choose; a double click on an invalid index, such
    // as empty space, chooses nothing.
    connect(m_grdRehber, &DataGrid::enterPressed, this, &TBaseRehberForm::sec);
    connect(m_grdRehber, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            sec();
    });

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(m_btnTamam);
    dugmeler->addWidget(m_btnIptal);
    auto *sag = new QVBoxLayout;
    sag->addWidget(m_grdRehber, 1);
    sag->addLayout(dugmeler);
    auto *ana = new QHBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);
    ana->addWidget(sol, 0, Qt::AlignTop);
    ana->addLayout(sag, 1);

    // The width comes from the definition; the height is at least 420, or the column height plus
    // 60 for the buttons.
    resize(m_tanim.genislik, qMax(420, solYukseklik + 60));

    // Enter in a filter edit searches; in the list it chooses (DataGrid::enterPressed).
    m_btnBul->setDefault(true);
    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::Bul);
    connect(m_btnTamam, &QPushButton::clicked, this, &TBaseRehberForm::sec);
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // focusChanged fires for every window of the application, and odakDegisti ignores the ones
    // that are not this dialog.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *yeni) { odakDegisti(yeni); });

    // The tab order runs Bul, the filters in field order, the grid, Tamam, İptal; with no filters
    // Bul goes straight to the grid.
    setTabOrder(m_btnBul,
                m_filtreler.isEmpty() ? static_cast<QWidget *>(m_grdRehber) : m_filtreler.first());
    for (int i = 1; i < m_filtreler.size(); ++i)
        setTabOrder(m_filtreler.at(i - 1), m_filtreler.at(i));
    if (!m_filtreler.isEmpty())
        setTabOrder(m_filtreler.last(), m_grdRehber);
    setTabOrder(m_grdRehber, m_btnTamam);
    setTabOrder(m_btnTamam, m_btnIptal);
}

void TBaseRehberForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focuses the filter whose object name, the field name, equals odakAlani ignoring case, for
    // example stok_adi for rbMuadil; when nothing matches, the focus stays where Qt put it.
    if (m_tanim.odakAlani.isEmpty())
        return;
    for (QLineEdit *kutu : std::as_const(m_filtreler)) {
        if (kutu->objectName().compare(m_tanim.odakAlani, Qt::CaseInsensitive) == 0) {
            kutu->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TBaseRehberForm::Bul()
{
    QStringList metinler;
    for (const QLineEdit *kutu : std::as_const(m_filtreler))
        metinler << kutu->text();
    db::Params params;
    // Only the embedded engine gets rehberSorgu's extra full-text condition.
    const bool gomulu = m_connection.settings().engine == db::Engine::Embedded;
    const QString sql = rehberSorgu(m_tanim, metinler, m_kisit, &params, gomulu);
    // If queryList throws, the grid, m_sorgulandi and the focus are left as they were.
    db::ResultSet rows = m_connection.queryList(sql, params);
    m_grdRehber->setResultSet(rows);
    m_sorgulandi = true;
    // Focusing the first row lets Tamam or Enter choose it at once.
    if (rows.rowCount() > 0)
        m_grdRehber->setCurrentIndex(m_grdRehber->gridModel()->index(0, 0));
    m_grdRehber->setFocus(Qt::OtherFocusReason);
}

void TBaseRehberForm::sec()
{
    const GridModel *model = m_grdRehber->gridModel();
    // Before the first search, or on an empty result, nothing is chosen and the dialog stays open.
    if (!m_sorgulandi || model->rowCount() == 0)
        return;
    // currentDataRow may be -1 when no row is current; qMax makes that choose the first row.
    const int dataRow = qMax(0, m_grdRehber->currentDataRow());
    // The return field can differ from the first column; rbMuadil returns MUADIL_GRUP, not
    // stok_kodu.
    m_secilen = model->dataValue(dataRow, model->fieldIndex(m_tanim.donusAlani)).toString();
    accept();
}

void TBaseRehberForm::odakDegisti(QWidget *yeni)
{
    if (!yeni || yeni->window() != this)
        return;
    // In the grid Bul must not be the default, or Enter would search again instead of reaching
    // enterPressed. Focus on a push button leaves the default as it was.
    if (yeni == m_grdRehber)
        m_btnBul->setDefault(false);
    else if (!qobject_cast<QPushButton *>(yeni))
        m_btnBul->setDefault(true);
}
