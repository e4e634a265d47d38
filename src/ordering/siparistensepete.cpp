/*
 * Copies a stored order's lines back into the basket through ap_SiparisToSepet after asking the
 * user. It then counts the rows the procedure added to report either success or that nothing was
 * added.
 */
#include "siparistensepete.h"

#include "sepetyaz.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

bool SiparisiSepeteEkle(db::Connection &db, const TProgramUser &user, int siparisNo)
{
    if (!ShowSorgu(QString::fromUtf8("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return false;
    // Only its plasiyermi, plasiyerKodu, terminalNo and kayitId are passed on; the empty stock
    // code and zero quantity go nowhere.
    const SepetSatiri kim = SepetSatiri::kullanici(user, QString(), 0);
    // A procedure call gives no row count: the lines written by this user after the newest
    // line before the call are the ones it added.
    const auto sonSatir = [&db] {
        return db.query(QStringLiteral("SELECT MAX(inckeyno) AS KEYNO FROM tb_sepet"))
            .value(0, 0)
            .toLongLong();
    };
    const qlonglong once = sonSatir();
    db.execute(QStringLiteral(
                   "EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"),
               {{QStringLiteral("SIPNO"), siparisNo},
                {QStringLiteral("PLASIYERMI"), metin(kim.plasiyermi)},
                {QStringLiteral("PLASIYERKODU"), metin(kim.plasiyerKodu)},
                {QStringLiteral("TERMINALNO"), kim.terminalNo},
                {QStringLiteral("KAYITID"), metin(kim.kayitId)}});
    // Example: the highest key was 500 before the call and the procedure inserts 501 to 503 for
    // this kayit_id, so the count is 3. Rows other users wrote meanwhile are excluded by kayit_id.
    const int eklenen =
        db.query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE inckeyno > :ONCE "
                                "AND kayit_id = :KAYITID"),
                 {{QStringLiteral("ONCE"), once}, {QStringLiteral("KAYITID"), metin(kim.kayitId)}})
            .value(0, 0)
            .toInt();
    // Zero new rows returns false, the same result as declining the question.
    if (eklenen == 0) {
        ShowUyari(QString::fromUtf8("Siparişte sepete eklenecek kalem bulunamadı."), 1);
        return false;
    }
    ShowUyari(QString::fromUtf8("Siparişin tüm kalemleri sepete eklendi"), 0);
    return true;
}
