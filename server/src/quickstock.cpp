/*
 * Runs the quick stock lookup: the search text, the supplier (also matching brands that read the
 * same with Turkish letters folded) and an equivalence group number narrow the list together, each
 * only when set. One row per product comes back, ordered by code, with its balance summed over
 * every warehouse.
 */
#include "quickstock.h"

#include "procedurecall.h"
#include "productsearch.h"

#include "platform/db/dberror.h"

namespace server {

QString quickStockParameters()
{
    return QStringLiteral("@METIN text = NULL, @MARKA text = NULL, @MUADILID text = NULL");
}

db::ResultSet runQuickStock(ProcedureCall &call)
{
    // The trimmed value is written back so the bound @NAME in the SQL is the trimmed one; a NULL
    // parameter becomes an empty string.
    const auto text = [&call](const char *name) {
        const QString value = call.value(QLatin1String(name)).toString().trimmed();
        call.setValue(QLatin1String(name), value);
        return value;
    };
    QStringList where;
    const QString metin = text("METIN");
    // A text of separators only, such as "--", has no words and adds no condition.
    if (!searchWords(metin).isEmpty())
        where << productSearchCondition(metin, QStringLiteral("s"), QStringLiteral("@METIN"));
    if (!text("MARKA").isEmpty()) {
        where << QStringLiteral("s.MARKA IN (SELECT MARKA FROM tb_marka "
                                "WHERE af_EngChange(MARKA) = af_EngChange(@MARKA) "
                                "UNION ALL SELECT @MARKA)");
    }
    const QString group = text("MUADILID");
    if (!group.isEmpty()) {
        bool ok = false;
        // "12" gives 12; "12a" or a number too large fails and throws DbError naming the
        // procedure.
        const qlonglong number = group.toLongLong(&ok);
        if (!ok) {
            throw db::DbError(QStringLiteral("%1: @MUADILID için '%2' kullanılamaz; bir muadil "
                                             "grup numarası bekleniyor.")
                                  .arg(call.procedure().name, group));
        }
        // Because of "MUADILID <> 0", the key "0" matches no product.
        call.setValue(QStringLiteral("GRUPNO"), number);
        where << QStringLiteral("s.MUADILID = @GRUPNO AND s.MUADILID <> 0");
    }
    // With no criterion the list is empty, not every product.
    if (where.isEmpty())
        where << QStringLiteral("0");
    return call.run(
        QStringLiteral(
            "SELECT CAST(s.IMG AS TEXT) AS IMG, s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, "
            "COALESCE((SELECT SUM(d.BAKIYE) FROM tb_stokdepo d "
            "WHERE d.STOK_KODU = s.STOK_KODU), 0) AS STOK_BAKIYE, "
            "s.LISTE_FIAT AS SATIS1, "
            "CASE WHEN s.MUADILID <> 0 THEN s.MUADILID END AS MUADIL_KOD, s.MARKA, "
            "s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5, s.KULL1S, s.KULL2S, "
            "s.KULL3S, s.KULL4S, s.KULL5S, s.KULL6S, s.KULL7S, s.KULL8S "
            "FROM tb_stoksabit s WHERE %1 ORDER BY s.STOK_KODU")
            .arg(where.join(QLatin1String(" AND "))));
}

} // namespace server
