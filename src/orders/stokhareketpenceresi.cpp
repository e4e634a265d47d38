/*
 * Base dialog of both stock-movement windows. It builds the header (product, year list, previous
 * code), the Tamam button and a read-only grid, and leaves reading the rows to the subclass's
 * Yukle. Ac fills the year list from TB_STOKTABLO and the previous code from TB_STOKSABIT, then
 * loads once. After that, changing the year or switching the code loads again. m_gercekKod chooses
 * which code kod() returns, and golgele marks the field in use with a shadow.
 */
#include "stokhareketpenceresi.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *saltOkunur(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TStokHareketPenceresi::TStokHareketPenceresi(db::Connection &db, const QString &stokKodu,
                                             const QString &stokAdi, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
{
    m_edtStokKodu = saltOkunur(this, "edtStokKodu", stokKodu);
    m_edtStokAdi = saltOkunur(this, "edtStokAdi", stokAdi);
    m_edtStokAdi->setMinimumWidth(320);
    m_cmbYil = new QComboBox(this);
    m_cmbYil->setObjectName(QStringLiteral("cmbYil"));
    m_edtOncekiKodu = saltOkunur(this, "edtOncekiKodu");
    m_btnOncekiKod = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), this);
    m_btnOncekiKod->setObjectName(QStringLiteral("btnOncekiKod"));
    // With autoDefault off, the button never becomes the dialog's default, so Enter does not press
    // it.
    m_btnOncekiKod->setAutoDefault(false);
    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Same for Tamam: Enter does not close the dialog.
    m_btnTamam->setAutoDefault(false);

    m_baslik = new QFormLayout;
    m_baslik->addRow(QStringLiteral("Stok Kodu"), m_edtStokKodu);
    m_baslik->addRow(QStringLiteral("Stok Adı"), m_edtStokAdi);
    m_baslik->addRow(QStringLiteral("Yıl"), m_cmbYil);
    auto *onceki = new QHBoxLayout;
    onceki->addWidget(m_edtOncekiKodu, 1);
    onceki->addWidget(m_btnOncekiKod);
    m_baslik->addRow(QStringLiteral("Önceki Kodu"), onceki);

    m_grid = new DataGrid(this);
    m_grid->exportAction()->setVisible(false); // the grid offers no menu of its own here
    m_grid->copyAction()->setVisible(false);
    // NoEditTriggers keeps the movement rows read-only.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *ust = new QHBoxLayout;
    ust->addLayout(m_baslik, 1);
    ust->addWidget(m_btnTamam, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ust);
    layout->addWidget(m_grid, 1);
    resize(900, 560);

    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnOncekiKod, &QPushButton::clicked, this,
            &TStokHareketPenceresi::OncekiKodlaSorgula);
    // Only a real selection loads; clearing the list reports index -1, which would otherwise query
    // with no table.
    connect(m_cmbYil, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Yukle();
    });
    // The first shadow goes on the product's own code, in line with m_gercekKod starting true.
    golgele();
}

GridModel *TStokHareketPenceresi::model() const
{
    return m_grid->gridModel();
}

void TStokHareketPenceresi::Ac()
{
    // Latest year first. Each item shows YIL and carries SIRKET as its data, which yilDegeri hands
    // to Yukle as the movement table.
    const db::ResultSet yillar =
        m_db.query(QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
    {
        // With signals blocked, the clear, the additions and setCurrentIndex fire no Yukle each;
        // Ac loads once at its end.
        const QSignalBlocker sessiz(m_cmbYil);
        m_cmbYil->clear();
        for (int row = 0; row < yillar.rowCount(); ++row) {
            m_cmbYil->addItem(yillar.value(row, QStringLiteral("YIL")).toString(),
                              yillar.value(row, QStringLiteral("SIRKET")).toString());
        }
        // With no years the index is -1, and yilDegeri then gives an empty string.
        m_cmbYil->setCurrentIndex(m_cmbYil->count() > 0 ? 0 : -1);
    }
    const db::ResultSet onceki =
        m_db.query(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"),
                   {{QStringLiteral("STKODU"), m_edtStokKodu->text()}});
    // When the product has no TB_STOKSABIT row, the previous code is empty, and OncekiKodlaSorgula
    // then ignores the button.
    m_edtOncekiKodu->setText(onceki.rowCount() > 0 ? onceki.value(0, 0).toString().trimmed()
                                                   : QString());
    Yukle();
}

QString TStokHareketPenceresi::kod() const
{
    // True means the product's own code; after an odd number of switches it is the previous code.
    return m_gercekKod ? m_edtStokKodu->text() : m_edtOncekiKodu->text();
}

QString TStokHareketPenceresi::yilDegeri() const
{
    return m_cmbYil->currentData().toString();
}

QStringList TStokHareketPenceresi::yilDegerleri() const
{
    QStringList degerler;
    // Collects every item's data, not the shown years; hareketTablosu checks a table value against
    // this list.
    for (int i = 0; i < m_cmbYil->count(); ++i)
        degerler << m_cmbYil->itemData(i).toString();
    return degerler;
}

void TStokHareketPenceresi::OncekiKodlaSorgula()
{
    // Without a previous code nothing switches, so kod() does not return an empty previous code
    // through this path.
    if (m_edtOncekiKodu->text().isEmpty())
        return;
    // Each press toggles: a second press goes back to the product's own code.
    m_gercekKod = !m_gercekKod;
    golgele();
    Yukle();
}

// The field in use carries a shadow, the other none.
void TStokHareketPenceresi::golgele()
{
    QLineEdit *kullanilan = m_gercekKod ? m_edtStokKodu : m_edtOncekiKodu;
    QLineEdit *diger = m_gercekKod ? m_edtOncekiKodu : m_edtStokKodu;
    // A new effect is made on every call; setGraphicsEffect deletes a widget's earlier effect, and
    // passing nullptr removes the shadow from the other field.
    auto *golge = new QGraphicsDropShadowEffect(kullanilan);
    golge->setBlurRadius(8);
    golge->setOffset(2, 2);
    golge->setColor(QColor(0, 0, 0, 140));
    kullanilan->setGraphicsEffect(golge);
    diger->setGraphicsEffect(nullptr);
}
