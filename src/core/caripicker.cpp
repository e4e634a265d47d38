/*
 * Implements the account lookup dialog. The constructor builds the filter row, the table and the
 * buttons, then runs Bul at once. Bul gets its statement from sorgu and refills the table. sec
 * accepts only when secilen finds a code. CariSecimPicker::pick runs the dialog modally and
 * returns secilen once the dialog is accepted. The kolonlar table drives both the selected fields
 * and the grid headers.
 */
#include "caripicker.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"
#include "platform/db/likepattern.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A VW_CARI field, its header caption and its starting width in pixels.
struct Kolon
{
    const char *field;
    const char *caption;
    int width;
};

// Order matters: sorgu selects the fields in this order, Bul puts result column c into grid column
// c, and secilen takes column 0 as the account code.
const Kolon kolonlar[] = {
    {"cari_kod", "Cari Kodu", 90},
    {"cari_isim", "Cari İsim", 280},
    {"il", "İl", 90},
    {"ilce", "İlçe", 90},
    {"PLASIYER_KODU", "Pls Kodu", 60},
    {"KOSUL_KODU", "Koşul Kodu", 80},
};
} // namespace

TfrmCariSecim::TfrmCariSecim(db::Connection &connection, CariSecimKisiti kisit, QWidget *parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_kisit(std::move(kisit))
{
    setObjectName(QStringLiteral("frmCariSecim"));
    setWindowTitle(QStringLiteral("Cari Rehber"));
    resize(760, 460);

    auto *layout = new QVBoxLayout(this);
    auto *filterRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Cari Kodu / İsim"), this);
    m_edtFiltre = new QLineEdit(this);
    m_edtFiltre->setObjectName(QStringLiteral("edtFiltre"));
    label->setBuddy(m_edtFiltre);
    m_btnBul = new QPushButton(QStringLiteral("Bul"), this);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    filterRow->addWidget(label);
    filterRow->addWidget(m_edtFiltre, 1);
    filterRow->addWidget(m_btnBul);
    layout->addLayout(filterRow);

    m_grdCari = new QTableWidget(this);
    m_grdCari->setObjectName(QStringLiteral("grdCari"));
    m_grdCari->setColumnCount(int(std::size(kolonlar)));
    for (int i = 0; i < int(std::size(kolonlar)); ++i) {
        m_grdCari->setHorizontalHeaderItem(
            i, new QTableWidgetItem(QString::fromUtf8(kolonlar[i].caption)));
        m_grdCari->setColumnWidth(i, kolonlar[i].width);
    }
    m_grdCari->horizontalHeader()->setStretchLastSection(true);
    m_grdCari->verticalHeader()->hide();
    m_grdCari->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdCari->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdCari->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdCari->setAlternatingRowColors(true);
    // The filter catches Enter in the list; see eventFilter.
    m_grdCari->installEventFilter(this);
    layout->addWidget(m_grdCari, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    auto *btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    buttons->addWidget(m_btnTamam);
    buttons->addWidget(btnIptal);
    layout->addLayout(buttons);

    // Enter in the filter searches; in the list it chooses (see eventFilter).
    m_btnBul->setDefault(true);
    // Without this, a focused "Tamam" or "İptal" button would take Enter away from "Bul".
    m_btnTamam->setAutoDefault(false);
    btnIptal->setAutoDefault(false);
    connect(m_btnBul, &QPushButton::clicked, this, &TfrmCariSecim::Bul);
    connect(m_btnTamam, &QPushButton::clicked, this, &TfrmCariSecim::sec);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grdCari, &QTableWidget::cellDoubleClicked, this, &TfrmCariSecim::sec);

    m_edtFiltre->setFocus();
    // Runs the first query inside the constructor, so a database error leaves the constructor.
    // When rows come back, Bul moves focus from the filter to the list.
    Bul();
}

// Static, so the statement can be built without a dialog or a connection. "where 1=1" lets every
// condition that follows begin with "and".
QString TfrmCariSecim::sorgu(const QString &filtre, const CariSecimKisiti &kisit,
                             db::Params *parametreler)
{
    QStringList fields;
    for (const Kolon &k : kolonlar)
        fields << QLatin1String(k.field);
    QString sql = QStringLiteral("select ") + fields.join(QLatin1Char(',')) +
                  QStringLiteral(" from VW_CARI where 1=1");
    // Starts from the restriction's parameters, so FILTRE is added after them.
    db::Params params = kisit.parametreler;
    const QString typed = filtre.trimmed();
    if (!typed.isEmpty()) {
        // The typed text matches itself: its '%', '_' and '[' are no wildcards.
        sql += QStringLiteral(
            " and (dbo.af_EngChange(cari_kod,'') LIKE dbo.af_EngChange(:FILTRE,'') ESCAPE '\\'"
            " or dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:FILTRE,'') ESCAPE '\\')");
        // The typed text goes through TurkceLatin1 and db::likeContainsPattern, and af_EngChange
        // is applied to both sides of each LIKE in SQL.
        params.append({QStringLiteral("FILTRE"), db::likeContainsPattern(TurkceLatin1(typed))});
    }
    for (const QString &line : kisit.satirlar)
        sql += line.startsWith(QLatin1Char(' ')) ? line : QLatin1Char(' ') + line;
    sql += QStringLiteral(" ORDER BY cari_kod");
    // The caller may pass null when only the statement is needed.
    if (parametreler)
        *parametreler = params;
    return sql;
}

void TfrmCariSecim::Bul()
{
    db::Params params;
    const QString sql = sorgu(m_edtFiltre->text(), m_kisit, &params);
    const db::ResultSet rows = m_connection.query(sql, params);
    // Resizing to 0 first drops the items of the previous search.
    m_grdCari->setRowCount(0);
    m_grdCari->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Bounded by both counts, so extra result columns are ignored.
        for (int c = 0; c < rows.columnCount() && c < m_grdCari->columnCount(); ++c)
            m_grdCari->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
    }
    // With no rows, nothing is selected and focus stays in the filter.
    if (rows.rowCount() > 0) {
        m_grdCari->selectRow(0);
        m_grdCari->setFocus();
    }
}

std::optional<QString> TfrmCariSecim::secilen() const
{
    const int row = m_grdCari->currentRow();
    // currentRow is -1 when no row is current; a row without an item in column 0 also counts as no
    // choice.
    if (row < 0 || row >= m_grdCari->rowCount() || !m_grdCari->item(row, 0))
        return std::nullopt;
    return m_grdCari->item(row, 0)->text();
}

void TfrmCariSecim::sec()
{
    // With nothing chosen, "Tamam", Enter or a double click leaves the dialog open.
    if (secilen())
        accept();
}

bool TfrmCariSecim::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grdCari && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sec();
            // Consumes Enter in the list, so the dialog does not also treat it as a default-button
            // press.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> CariSecimPicker::pick(QWidget *parent, db::Connection &connection,
                                             const CariSecimKisiti &kisit)
{
    TfrmCariSecim window(connection, kisit, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    // The code is read while the dialog still exists.
    return window.secilen();
}
