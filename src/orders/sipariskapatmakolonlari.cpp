/*
 * Builds the order closing list's columns from the shared order line columns. The status column is
 * inserted at the SiparisTuru position, and the price, sequence, hidden key columns and the hidden
 * customer code are appended.
 */
#include "sipariskapatmakolonlari.h"

#include "siparissatirkolonlari.h"

using namespace SiparisSatirKolonu;

QList<GridColumn> siparisKapatmaKolonlari()
{
    QList<GridColumn> columns = belgeVeMiktarlar();
    columns.insert(SiparisKapatmaKolon::SiparisTuru,
                   GridColumn::text(ad("SiparisTuru"), QStringLiteral("SIPDURUM"),
                                    QStringLiteral("Sipariş Türü"), 80));
    columns << brutFiyat() << sira() << gizliFiyatDepoAnahtar()
            << gizli(GridColumn::text(ad("CariKod"), QStringLiteral("STHAR_ACIKLAMA"),
                                      QStringLiteral("Cari Kod"), 90));
    return columns;
}
