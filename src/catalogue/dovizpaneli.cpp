/*
 * Fills the two rate labels of the search page's currency box from TB_DOVIZ. guncelle first shows
 * or hides the box by DovizVisible and returns before any query when it is off, so a hidden panel
 * keeps its earlier texts. Each rate is read by kur and formatted by kurMetni.
 */
#include "dovizpaneli.h"

#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/displayformat.h"

#include <QFormLayout>
#include <QLabel>

TDovizPaneli::TDovizPaneli(QWidget *parent)
    : QGroupBox(QStringLiteral("Döviz Kurları"), parent)
{
    setObjectName(QStringLiteral("pnlDoviz"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(6, 2, 6, 2);
    m_euro = new QLabel(this);
    m_euro->setObjectName(QStringLiteral("lblEuro"));
    m_dolar = new QLabel(this);
    m_dolar->setObjectName(QStringLiteral("lblDolar"));
    form->addRow(QStringLiteral("EURO :"), m_euro);
    form->addRow(QStringLiteral("USD :"), m_dolar);
    // Starts hidden; only guncelle makes it visible.
    hide();
}

double TDovizPaneli::kur(db::Connection &connection, int dovizId)
{
    const db::ResultSet rs = connection.query(
        QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
        {{QStringLiteral("DOVIZ_ID"), dovizId}});
    // An id without a row gives 0.0, which is formatted like any rate rather than leaving the
    // label empty.
    return rs.rowCount() > 0 ? rs.value(0, 0).toDouble() : 0.0;
}

QString TDovizPaneli::kurMetni(double value)
{
    // Built once on the first call and shared by every panel.
    static const DisplayFormat format(QStringLiteral("##.0000"));
    return format.format(value);
}

void TDovizPaneli::guncelle(db::Connection &connection, const TProperties &properties)
{
    setVisible(properties.DovizVisible);
    if (!properties.DovizVisible)
        return;
    m_euro->setText(kurMetni(kur(connection, properties.EuroID)));
    m_dolar->setText(kurMetni(kur(connection, properties.DolarID)));
}

QString TDovizPaneli::euro() const
{
    return m_euro->text();
}

QString TDovizPaneli::dolar() const
{
    return m_dolar->text();
}
