/*
 * Shows a product's code and name on two bold framed labels above its OEM numbers, which the
 * stored procedure ap_GetStokOEM returns. The numbers fill both a list and a read-only text
 * editor. goster always empties the page through temizle before reading, so the page never mixes
 * two products.
 */
#include "oemsayfasi.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

TOemSayfasi::TOemSayfasi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlOemNumaralari"));
    auto *layout = new QVBoxLayout(this);
    m_lblKod = new QLabel(this);
    m_lblKod->setObjectName(QStringLiteral("pnlOemStokKodu"));
    m_lblAd = new QLabel(this);
    m_lblAd->setObjectName(QStringLiteral("pnlOemStokAdi"));
    // Both labels get the same frame and style and are stacked at the top.
    for (QLabel *label : {m_lblKod, m_lblAd}) {
        label->setFrameShape(QFrame::Panel);
        label->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
        layout->addWidget(label);
    }
    auto *alt = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->addWidget(new QLabel(QStringLiteral("Oem Numaraları"), this));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("lstOem"));
    sol->addWidget(m_liste, 1);
    // The list and the text editor get equal stretch and share the lower width evenly.
    alt->addLayout(sol, 1);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mmOem"));
    m_memo->setReadOnly(true);
    alt->addWidget(m_memo, 1);
    layout->addLayout(alt, 1);
}

void TOemSayfasi::temizle()
{
    m_lblKod->clear();
    m_lblAd->clear();
    m_liste->clear();
    m_memo->clear();
}

void TOemSayfasi::goster(db::Connection &db, const QString &stokKodu, const QString &stokAdi)
{
    // Emptying first also covers the empty code, which leaves the page blank without a query.
    temizle();
    if (stokKodu.isEmpty())
        return;
    m_lblKod->setText(stokKodu);
    m_lblAd->setText(stokAdi);
    // The code is passed through TurkceLatin1 as the STOKKODU parameter, and each result row's
    // BILGI column is taken as one number.
    const db::ResultSet rows = db.query(QStringLiteral("exec ap_GetStokOEM :STOKKODU"),
                                        {{QStringLiteral("STOKKODU"), TurkceLatin1(stokKodu)}});
    QStringList numaralar;
    for (int i = 0; i < rows.rowCount(); ++i)
        numaralar << rows.value(i, QStringLiteral("BILGI")).toString();
    m_liste->addItems(numaralar);
    // The editor holds the same numbers one per line, so rows "A1" and "B2" give the text
    // "A1\nB2".
    m_memo->setPlainText(numaralar.join(QLatin1Char('\n')));
}
