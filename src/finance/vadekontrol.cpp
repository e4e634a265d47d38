/*
 * Checks an account's overdue debt when the warning system is on. It runs ap_VadeKontrolSistemi
 * with the account code and Vade_GecmisGun. If S1 in the first row is above Vade_AltLimit, it
 * shows the text from vadeUyarisi and returns true; otherwise it returns false.
 */
#include "vadekontrol.h"

#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/messages.h"

bool VadeKontrolu(db::Connection &connection, const TProperties &properties,
                  const QString &cariKodu)
{
    if (!properties.Vade_UyariSistemi)
        return false;
    const db::ResultSet rows =
        connection.query(QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"),
                         {{QStringLiteral("CARIKOD"), cariKodu},
                          {QStringLiteral("VADE"), properties.Vade_GecmisGun}});
    if (rows.isEmpty())
        return false;
    const double s1 = rows.value(0, QStringLiteral("S1")).toDouble();
    // An S1 equal to the limit, or NaN, shows nothing.
    if (!(s1 > properties.Vade_AltLimit))
        return false;
    ShowUyari(vadeUyarisi(s1, properties.Vade_Mesaj), 1);
    return true;
}

QString vadeUyarisi(double s1, const QString &vadeMesaj)
{
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
           DisplayFormat(QStringLiteral("###,##0.00")).format(s1) + QStringLiteral(" TL Dir.") +
           vadeMesaj;
}
