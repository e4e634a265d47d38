/*
 * Shows one account's open customer-order balances in the shared balance window. Ac binds the
 * stored account code and the two fixed class dates to the procedure's range parameters.
 */
#include "musterisipariscari.h"

#include "siparistakipkolonlari.h"

#include "platform/db/connection.h"

#include <QDateTime>

// The range ends are class constants, so every call asks for the same span and only the account
// code varies.
const QDate TfrmMusteriSiparisCari::ilkTarih(1900, 1, 1);
const QDate TfrmMusteriSiparisCari::sonTarih(2050, 12, 31);

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(const QString &cariKodu, QWidget *parent)
    : TSiparisBakiyePenceresi(QStringLiteral("frmMusteriSiparisCari"),
                              QStringLiteral("Müşteri bazında sipariş bakiyeleri"),
                              QStringLiteral("grdMusteriSiparisCari"),
                              musteriSiparisCariKolonlari(), parent)
    , m_cariKodu(cariKodu)
{
}

void TfrmMusteriSiparisCari::Ac(db::Connection &db)
{
    // Both dates are sent as date-times at midnight, e.g. 1900-01-01 00:00 and 2050-12-31 00:00.
    goster(db.query(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"),
                    {{QStringLiteral("CARKODS"), m_cariKodu},
                     {QStringLiteral("ILKTARIH"), QDateTime(ilkTarih, QTime(0, 0))},
                     {QStringLiteral("SONTARIH"), QDateTime(sonTarih, QTime(0, 0))}}));
}
