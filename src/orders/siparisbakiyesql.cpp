/*
 * Gathers the SQL texts for order balances and writes one balance decision. The three EXEC strings
 * are handed to callers, who bind their parameters. kararYaz binds kararEkle's INSERT from the
 * user and a Karar, so any transaction belongs to the caller.
 */
#include "siparisbakiyesql.h"

#include "core/session.h"
#include "platform/db/connection.h"

namespace SiparisBakiyeSql {

QString bakiyeler()
{
    return QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH");
}

QString bakiyeIslemleri()
{
    return QStringLiteral("EXEC ap_SiparisBakiyeIslemleri");
}

QString plasiyerBakiyeleri()
{
    return QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU");
}

QString kararEkle()
{
    // Ten named parameters, each bound by name in kararYaz.
    return QStringLiteral(
        "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, "
        "kalan_miktar, islem, durum, ACIKLAMA, KAYITID, TERMINALNO) VALUES (:cari_kod, "
        ":islem_tarih, :stok_kodu, :siparis_no, :kalan_miktar, :islem, :durum, :ACIKLAMA, "
        ":KAYITID, :TERMINALNO)");
}

void kararYaz(db::Connection &db, const TProgramUser &user, const Karar &karar)
{
    // Each row is dated today and written with status A. A null note becomes an empty string.
    // KAYITID holds the representative code for a representative and the account code for anyone
    // else.
    db.execute(kararEkle(), {{QStringLiteral("cari_kod"), user.CariKodu},
                             {QStringLiteral("islem_tarih"), QDate::currentDate()},
                             {QStringLiteral("stok_kodu"), karar.stokKodu},
                             {QStringLiteral("siparis_no"), karar.siparisNo},
                             {QStringLiteral("kalan_miktar"), karar.kalanMiktar},
                             {QStringLiteral("islem"), karar.islem},
                             {QStringLiteral("durum"), QStringLiteral("A")},
                             {QStringLiteral("ACIKLAMA"),
                              karar.aciklama.isNull() ? QStringLiteral("") : karar.aciklama},
                             {QStringLiteral("KAYITID"),
                              user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu},
                             {QStringLiteral("TERMINALNO"), user.TerninalNo}});
}

} // namespace SiparisBakiyeSql
