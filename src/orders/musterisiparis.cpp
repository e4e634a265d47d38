/*
 * Shows one product's open customer-order balances in the shared balance window. The constructor
 * fixes the names, the caption and the product's columns, and Ac runs the procedure with the
 * stored product code.
 */
#include "musterisiparis.h"

#include "siparistakipkolonlari.h"

#include "platform/db/connection.h"

TfrmMusteriSiparis::TfrmMusteriSiparis(const QString &stokKodu, QWidget *parent)
    : TSiparisBakiyePenceresi(QStringLiteral("frmMusteriSiparis"),
                              QStringLiteral("Müşteri Sipariş Bakiyeleri"),
                              QStringLiteral("grdMusteriSiparis"), stokMusteriSiparisKolonlari(),
                              parent)
    , m_stokKodu(stokKodu)
{
}

void TfrmMusteriSiparis::Ac(db::Connection &db)
{
    // The branch parameter is always bound to 0. The returned rows replace whatever the grid held.
    goster(db.query(QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"),
                    {{QStringLiteral("STOKKODU"), m_stokKodu},
                     {QStringLiteral("SUBEKODU"), 0}}));
}
