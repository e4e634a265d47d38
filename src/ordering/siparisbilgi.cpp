/*
 * Asks how an order is to be shipped and, when the session's balance-tracking setting is on,
 * whether its balance is tracked. The constructor runs a stored procedure for the working account
 * and puts each returned row into a three-column model. If the model has rows, the combo box is
 * bound to it with a table drop-down. If it has none, the combo box becomes editable free text.
 * Picking a row copies its description and detail into two read-only boxes. Tamam checks that a
 * method was chosen before it accepts, and the caller reads sevkFirma() and sevkTipi() after the
 * dialog closes.
 */
#include "siparisbilgi.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Decodes UTF-8 literals so the Turkish captions keep their letters.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Model column indices: they must follow the order of the header labels and of each appendRow
// below.
enum Column { colSevkTipi, colAciklama, colDetay };

} // namespace

TfrmSiparisBilgi::TfrmSiparisBilgi(db::Connection &db, const Session &session, QWidget *parent)
    : QDialog(parent)
    , m_bakiyeTakibi(session.Properties->BakiyeTakibi)
{
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(s("Sipariş Bilgi"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const TProgramUser &user = *session.ProgramUser;
    // TIP is bound as a boolean, so the procedure gets the representative flag rather than a code.
    const db::ResultSet rows =
        db.query(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"),
                 {{QStringLiteral("CARIKOD"), user.CariKodu},
                  {QStringLiteral("TIP"), user.isRepresentative()}});

    // Parented to the dialog, so the model lives as long as the combo box that shows it.
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({s("Sevk Tipi"), s("Açıklama"), s("Detay")});
    for (int i = 0; i < rows.rowCount(); ++i) {
        m_model->appendRow(
            {new QStandardItem(rows.value(i, QStringLiteral("SEVK_TIPI")).toString()),
             new QStandardItem(rows.value(i, QStringLiteral("SEVK_ACIKLAMA")).toString()),
             new QStandardItem(rows.value(i, QStringLiteral("SEVK_DETAY")).toString())});
    }

    m_cmbSevkTipi = new QComboBox;
    m_cmbSevkTipi->setObjectName(QStringLiteral("cmbSevkTipi"));
    m_cmbSevkTipi->setMinimumWidth(190);
    m_edtDetay = new QLineEdit;
    m_edtDetay->setObjectName(QStringLiteral("edtSevkDetay"));
    m_edtDetay->setReadOnly(true);
    m_edtAciklama = new QLineEdit;
    m_edtAciklama->setObjectName(QStringLiteral("edtSevkAciklama"));
    m_edtAciklama->setReadOnly(true);
    if (m_model->rowCount() > 0) {
        // The drop-down lists the three columns; the box shows the method.
        auto *view = new QTableView;
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        view->setMinimumWidth(480);
        // The model goes in before the view and the model column, so the closed box shows only the
        // method while the open list shows all three columns.
        m_cmbSevkTipi->setModel(m_model);
        m_cmbSevkTipi->setView(view);
        m_cmbSevkTipi->setModelColumn(colSevkTipi);
        view->resizeColumnsToContents();
        // For example, with three rows and a matching company the second row (index 1) starts
        // selected. With a single row the first (index 0) is used, because no index 1 exists.
        const int first =
            ikinciSatirSecilir(session.Properties->FCompanyBr) && m_model->rowCount() > 1 ? 1 : 0;
        m_cmbSevkTipi->setCurrentIndex(first);
        // Called by hand because the signal is connected only afterwards, so setting the index
        // above filled no boxes.
        yontemSecildi(first);
        connect(m_cmbSevkTipi, &QComboBox::currentIndexChanged, this,
                &TfrmSiparisBilgi::yontemSecildi);
    } else {
        // No methods: the user types a method, and the detail boxes are hidden because nothing can
        // fill them.
        m_cmbSevkTipi->setEditable(true);
        m_edtDetay->hide();
        m_edtAciklama->hide();
    }

    auto *sevk = new QHBoxLayout;
    sevk->addWidget(m_cmbSevkTipi);
    sevk->addWidget(m_edtDetay, 1);
    sevk->addWidget(m_edtAciklama, 1);
    auto *form = new QFormLayout;
    form->addRow(s("Sevk Tipi"), sevk);

    m_grpBakiyeTakibi = new QGroupBox(s("Bakiye Takibi"));
    m_grpBakiyeTakibi->setObjectName(QStringLiteral("grpBakiyeTakibi"));
    m_rdoBakiyeVar = new QRadioButton(s("BAKİYE TAKİBİ VAR"));
    m_rdoBakiyeVar->setObjectName(QStringLiteral("rdoBakiyeVar"));
    m_rdoBakiyeVar->setChecked(true);
    m_rdoBakiyeYok = new QRadioButton(s("BAKİYE TAKİBİ YAPILMASIN"));
    m_rdoBakiyeYok->setObjectName(QStringLiteral("rdoBakiyeYok"));
    auto *takip = new QHBoxLayout(m_grpBakiyeTakibi);
    takip->addWidget(m_rdoBakiyeVar);
    takip->addWidget(m_rdoBakiyeYok);
    // With the setting off the group stays hidden, and sevkTipi() ignores the radio buttons.
    m_grpBakiyeTakibi->setVisible(m_bakiyeTakibi);

    auto *buttons = new QDialogButtonBox;
    QPushButton *tamam = buttons->addButton(s("Tamam"), QDialogButtonBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    QPushButton *iptal = buttons->addButton(s("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    // Tamam is connected instead of accept(), so the choice is checked before the dialog closes.
    connect(tamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::Tamam);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_grpBakiyeTakibi);
    layout->addStretch();
    layout->addWidget(buttons);
    // Fixed width, with the height taken from the layout's own size hint.
    resize(640, sizeHint().height());
}

bool TfrmSiparisBilgi::ikinciSatirSecilir(const QString &firma)
{
    // A case-insensitive match against one fixed company name, so any other spelling or name keeps
    // the first row.
    return firma.compare(QStringLiteral("Dernova"), Qt::CaseInsensitive) == 0;
}

bool TfrmSiparisBilgi::serbestMetin() const
{
    // True exactly when the query returned no rows. It picks the combo mode in the constructor and
    // the check in Tamam.
    return m_model->rowCount() == 0;
}

// item() yields null for a row outside the model, such as -1 when the selection is cleared, so
// both boxes then become empty.
void TfrmSiparisBilgi::yontemSecildi(int row)
{
    m_edtDetay->setText(m_model->item(row, colDetay) ? m_model->item(row, colDetay)->text()
                                                     : QString());
    m_edtAciklama->setText(m_model->item(row, colAciklama) ? m_model->item(row, colAciklama)->text()
                                                           : QString());
}

QString TfrmSiparisBilgi::sevkFirma() const
{
    // In list mode this is the method column of the current row; in free-text mode it is the typed
    // text, without surrounding spaces.
    return m_cmbSevkTipi->currentText().trimmed();
}

QString TfrmSiparisBilgi::sevkTipi() const
{
    if (!m_bakiyeTakibi)
        return QString();
    // "BYOK" only when the "no tracking" button is checked. Otherwise "BVAR", which is also the
    // state at start.
    return m_rdoBakiyeYok->isChecked() ? QStringLiteral("BYOK") : QStringLiteral("BVAR");
}

bool TfrmSiparisBilgi::Tamam()
{
    // For example, free text "  " trims to empty and counts as not chosen. In list mode index 0
    // counts as not chosen and index 2 as chosen.
    const bool secilmedi = serbestMetin() ? m_cmbSevkTipi->currentText().trimmed().isEmpty()
                                          : m_cmbSevkTipi->currentIndex() <= 0;
    if (secilmedi) {
        ShowUyari(s("Lüften Sevk Şeklini seçiniz..."), 1);
        m_cmbSevkTipi->setFocus();
        // Returning without reject() leaves the dialog open with focus on the method box.
        return false;
    }
    accept();
    return true;
}
