/*
 * Shows the ERP transfer error stored with one order and lets the user put a failed transfer back
 * to waiting for approval. HataGoster first checks the current row with canShow. It then reads the
 * order number and the HATAACK text from the result set and runs the window modally. "Tekrar Dene"
 * runs updateSql on the connection the window holds by reference; the statement changes the row
 * only while ONAYLANMIS is still 'X'. The window is accepted when a row changed, otherwise the
 * user is warned and it is rejected.
 */
#include "hataaciklama.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

// Only an order whose transfer still stands failed goes back: one transferred or deleted since
// the list was read must not be revived (it could reach the ERP twice).
const QString TfrmHataAciklama::updateSql =
    QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO "
                   "AND ONAYLANMIS = 'X'");

const QString TfrmHataAciklama::degismisMesaji = QStringLiteral(
    "Siparişin durumu bu arada değişmiş (aktarılmış ya da silinmiş); sipariş onaya geri "
    "alınmadı. Listeyi yenileyiniz.");

namespace {

// The order number of a row as an integer; false when it is not one.
bool rowSiparisNo(const db::ResultSet &rows, int row, int *siparisNo)
{
    // Without a SIPARIS_NO column no row can be identified, so every row is refused.
    const int column = rows.columnIndex(QStringLiteral("SIPARIS_NO"));
    if (column < 0)
        return false;
    const QVariant value = rows.value(row, column);
    bool ok = false;
    // The value is read as 64-bit first, so a number such as 3000000000 is refused instead of
    // being wrapped into an int; the explicit null check refuses a NULL whatever toLongLong
    // reports.
    const qlonglong number = value.toLongLong(&ok);
    if (value.isNull() || !ok || number < INT_MIN || number > INT_MAX)
        return false;
    *siparisNo = int(number);
    return true;
}

} // namespace

TfrmHataAciklama::TfrmHataAciklama(db::Connection &connection, int siparisNo,
                                   const QString &hataAck, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_connection(connection)
    , m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    m_memHATAACK = new QPlainTextEdit(hataAck, this);
    m_memHATAACK->setObjectName(QStringLiteral("memHATAACK"));
    m_memHATAACK->setReadOnly(true);

    auto *btnTekrarDene = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    btnTekrarDene->setObjectName(QStringLiteral("btnTekrarDene"));
    // Enter triggers the retry; İptal below has autoDefault off, so focusing it does not turn
    // Enter into a cancel.
    btnTekrarDene->setDefault(true);
    auto *btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    connect(btnTekrarDene, &QPushButton::clicked, this, &TfrmHataAciklama::btnTekrarDeneClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject); // also Esc

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTekrarDene);
    buttons->addWidget(btnIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memHATAACK);
    layout->addLayout(buttons);
    resize(460, 300);
}

void TfrmHataAciklama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base show, when the window has its final size.
    centreOnDesktop(this);
}

void TfrmHataAciklama::btnTekrarDeneClick()
{
    // A failure goes to the error capture like any other; the window then stays open.
    if (m_connection.execute(updateSql, {{QStringLiteral("SIPARIS_NO"), m_siparisNo}}) == 0) {
        // execute answers the number of changed rows; zero means the order is no longer 'X' in the
        // database, so it is left alone and the window is rejected rather than accepted.
        ShowUyari(degismisMesaji, 1);
        reject();
        return;
    }
    // Accepted only after a row has actually changed back to 'H'.
    accept();
}

bool TfrmHataAciklama::canShow(const db::ResultSet &rows, int currentRow)
{
    // Also covers an empty result set, where rowCount is 0 and every index is out of range.
    if (currentRow < 0 || currentRow >= rows.rowCount())
        return false;
    const int state = rows.columnIndex(QStringLiteral("ONAYLANMIS"));
    // Trimmed, so a padded value such as "X " still counts as a failed transfer; a missing
    // ONAYLANMIS column refuses the row.
    if (state < 0 || rows.value(currentRow, state).toString().trimmed() != QLatin1String("X"))
        return false;
    int siparisNo = 0;
    return rowSiparisNo(rows, currentRow, &siparisNo);
}

bool TfrmHataAciklama::HataGoster(const db::ResultSet &rows, int currentRow,
                                  db::Connection &connection, QWidget *parent)
{
    if (!canShow(rows, currentRow))
        return false;
    int siparisNo = 0;
    // The result is not checked again because canShow has just proved the number is readable.
    rowSiparisNo(rows, currentRow, &siparisNo);
    const int hataAck = rows.columnIndex(QStringLiteral("HATAACK"));
    // A missing HATAACK column shows an empty text instead of refusing the row.
    const QString text = hataAck >= 0 ? rows.value(currentRow, hataAck).toString() : QString();
    TfrmHataAciklama window(connection, siparisNo, text, parent);
    // exec blocks until the window closes; the stack window is then destroyed, and the caller
    // learns only that it was opened, not whether the retry succeeded.
    window.exec();
    return true;
}
