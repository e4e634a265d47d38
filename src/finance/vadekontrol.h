#pragma once

#include <QString>

class TProperties;

namespace db {
class Connection;
}

// The overdue-debt warning: with the setting Vade_UyariSistemi on, asks the server for the
// account's overdue unpaid debt ("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE", VADE = the
// setting Vade_GecmisGun) and, when its S1 is above Vade_AltLimit, shows the caution
// "Vadesi Geçmiş Ödenmeyen Borç Tutarınız <S1 ###,##0.00> TL Dir." followed by Vade_Mesaj.
// It only informs. Returns true when the caution was shown.
bool VadeKontrolu(db::Connection &connection, const TProperties &properties,
                  const QString &cariKodu);

// The caution's text for an amount.
QString vadeUyarisi(double s1, const QString &vadeMesaj);
