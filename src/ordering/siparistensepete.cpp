#include "siparistensepete.h"

#include "sepetyaz.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

bool SiparisiSepeteEkle(db::Connection &db, const TProgramUser &user, int siparisNo)
{
    if (!ShowSorgu(QString::fromUtf8("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return false;
    const SepetSatiri kim = SepetSatiri::kullanici(user, QString(), 0);
    db.execute(QStringLiteral(
                   "EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"),
               {{QStringLiteral("SIPNO"), siparisNo},
                {QStringLiteral("PLASIYERMI"), metin(kim.plasiyermi)},
                {QStringLiteral("PLASIYERKODU"), metin(kim.plasiyerKodu)},
                {QStringLiteral("TERMINALNO"), kim.terminalNo},
                {QStringLiteral("KAYITID"), metin(kim.kayitId)}});
    ShowUyari(QString::fromUtf8("Siparişin tüm kalemleri sepete eklendi"), 0);
    return true;
}
