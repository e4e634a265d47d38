/*
 * Lists the complementary groups of one product and turns a chosen group's products into a search
 * key. The constructor fills a one-column read-only table from vw_tamamlayici_grupstok, keeping
 * each group's tamamlayici_id in the item's UserRole data. grupSec reads that id back, queries
 * tb_tamamlayici_urundetay for its stock codes and stores the key built by tamamlayiciAnahtari
 * before accepting.
 */
#include "tamamlayiciurun.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(db::Connection &db, const QString &stokKodu,
                                         QWidget *parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QString::fromUtf8("Tamamlayıcı Ürünler"));
    resize(420, 300);

    m_gruplar = new QTableWidget(0, 1, this);
    m_gruplar->setObjectName(QStringLiteral("grdTamamlayici"));
    m_gruplar->setHorizontalHeaderLabels({QString::fromUtf8("Tamamlayıcı Ürün")});
    m_gruplar->horizontalHeader()->setStretchLastSection(true);
    m_gruplar->verticalHeader()->hide();
    m_gruplar->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gruplar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gruplar->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const db::ResultSet rows = m_db.query(
        QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"),
        {{QStringLiteral("stok_kodu"), stokKodu}});
    m_gruplar->setRowCount(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        auto *item = new QTableWidgetItem(rows.value(row, QStringLiteral("aciklama")).toString());
        // The id rides on the item so that grupSec can query by it instead of by the description
        // text shown.
        item->setData(Qt::UserRole, rows.value(row, QStringLiteral("tamamlayici_id")));
        m_gruplar->setItem(row, 0, item);
    }
    if (rows.rowCount() > 0)
        m_gruplar->setCurrentCell(0, 0);
    // The column is ignored: a double click anywhere in a row picks that row's group.
    connect(m_gruplar, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { grupSec(row); });

    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_gruplar);
    layout->addLayout(alt);
}

void TfrmTamamlayiciUrun::grupSec(int row)
{
    const QTableWidgetItem *item = m_gruplar->item(row, 0);
    // A row outside the table has no item and selects nothing.
    if (!item)
        return;
    const db::ResultSet urunler = m_db.query(
        QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"),
        {{QStringLiteral("id"), item->data(Qt::UserRole)}});
    // A group with no products neither accepts nor changes m_anahtar, so the window stays open.
    if (urunler.rowCount() == 0)
        return;
    QStringList kodlar;
    for (int i = 0; i < urunler.rowCount(); ++i)
        kodlar << urunler.value(i, 0).toString();
    m_anahtar = tamamlayiciAnahtari(kodlar);
    accept();
}

// For codes that TurkceLatin1 leaves unchanged, {"A1","B'2"} gives " ('A1','B''2')"; an empty list
// gives " ()", though grupSec never passes one.
QString TfrmTamamlayiciUrun::tamamlayiciAnahtari(const QStringList &stokKodlari)
{
    QStringList quoted;
    for (const QString &kod : stokKodlari) {
        QString latin = TurkceLatin1(kod);
        // Doubling the quote keeps a quote inside a code from ending the literal.
        latin.replace(QLatin1Char('\''), QLatin1String("''"));
        quoted << QLatin1Char('\'') + latin + QLatin1Char('\'');
    }
    return QLatin1String(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}
