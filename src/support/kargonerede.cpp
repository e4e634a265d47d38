/*
 * Tracking window whose address comes from the cargo settings and the consignment number;
 * KargoNeredeGoster derives that number from the invoice number and shows the window modally.
 */
#include "kargonerede.h"

TfrmKargoNerede::TfrmKargoNerede(const WebAdresAyarlari &ayarlar, QWidget *parent)
    : WebPenceresi(QStringLiteral("frmKargoNerede"), QStringLiteral("Kargom Nerede"),
                   QSize(792, 573), parent)
    , m_ayarlar(ayarlar)
{
}

QUrl TfrmKargoNerede::adres() const
{
    // Read at show time, so fKargoNo must be set before exec.
    return kargoTakipAdresi(m_ayarlar, fKargoNo);
}

void KargoNeredeGoster(const WebAdresAyarlari &ayarlar, const QString &faturaNo,
                       QWidget *parent)
{
    TfrmKargoNerede window(ayarlar, parent);
    // Set before exec, when the base class navigates.
    window.fKargoNo = kargoNumarasi(faturaNo);
    window.exec();
}
