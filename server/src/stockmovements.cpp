/*
 * Builds and runs the stock-movement procedure. The parameter list declares its inputs with their
 * defaults. A run first checks the year table against TB_STOKTABLO and against the plain-name
 * rule. Only then does it splice that name, and an optional representative filter, into one SELECT
 * over the movement table joined to the accounts.
 */
#include "stockmovements.h"

#include "procedurecall.h"

#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace server {

QString stockMovementParameters()
{
    return QStringLiteral("@STOKKODU text, @SUBEKODU integer = 0, @YIL text, "
                          "@PLASIYERKODU text = NULL");
}

bool isPlainTableName(const QString &name)
{
    // Compiled once, on the first call, and shared by every later call.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

db::ResultSet runStockMovements(ProcedureCall &call)
{
    // The trimmed value is written back so that the bound @YIL in the count query and the name
    // spliced below are the same text; " STOK_A " would otherwise miss its SIRKET row.
    const QString table = call.value(QStringLiteral("YIL")).toString().trimmed();
    call.setValue(QStringLiteral("YIL"), table);
    const db::ResultSet listed =
        call.run(QStringLiteral("SELECT COUNT(*) FROM TB_STOKTABLO WHERE SIRKET = @YIL"));
    // Both tests must pass before the name reaches SQL. The count query binds @YIL as a parameter,
    // so it can run before the name check.
    if (!isPlainTableName(table) || listed.value(0, 0).toInt() == 0) {
        throw db::DbError(QStringLiteral("%1: @YIL için '%2' kullanılamaz; TB_STOKTABLO'da "
                                         "kayıtlı bir hareket tablosu bekleniyor.")
                              .arg(call.procedure().name, table));
    }
    QString restriction;
    const QString login = call.value(QStringLiteral("PLASIYERKODU")).toString().trimmed();
    if (!login.isEmpty()) {
        call.setValue(QStringLiteral("PLASIYERKODU"), login);
        // A login with no tb_plasiyerkisit rows keeps every movement. Otherwise the account's
        // representative must be listed for that login, so a movement whose STHAR_CARIKOD has no
        // TBLCASABIT row (c columns NULL) drops out.
        restriction =
            QStringLiteral(" AND (NOT EXISTS (SELECT 1 FROM tb_plasiyerkisit k "
                           "WHERE k.plasiyer_giris_kodu = @PLASIYERKODU) "
                           "OR c.PLASIYER_KODU IN (SELECT k.PLASIYER_KODU FROM tb_plasiyerkisit k "
                           "WHERE k.plasiyer_giris_kodu = @PLASIYERKODU))");
    }
    // Example: STHAR_NF 100 and STHAR_KDV 18 give KDVLI 118. The 100.0 keeps the division in
    // floating point, where 18 / 100 between integers would give 0. A NULL @SUBEKODU means branch
    // 0, and INCKEYNO orders lines of the same date.
    return call.run(
        QStringLiteral(
            "SELECT h.INCKEYNO, h.STOK_KODU, h.FISNO, h.STHAR_GCMIK, h.STHAR_GCKOD, "
            "h.STHAR_TARIH, h.IRSALIYE_NO, h.IRSALIYE_TARIH, h.SUBE_KODU, h.DEPO_KODU, "
            "h.STHAR_NF, h.STHAR_BF, h.STHAR_ACIKLAMA, h.STHAR_SATISK, h.STHAR_MALFISK, "
            "h.STHAR_KDV, h.STRA_SATISK5, h.STHAR_FTIRSIP, h.STHAR_DOVFIAT, h.STHAR_DOVTIP, "
            "h.STHAR_SATISK2, h.LISTE_FIAT, h.STHAR_HTUR, h.STHAR_ODEGUN, h.STRA_SATISK3, "
            "h.STRA_SATISK4, h.STHAR_BGTIP, h.STHAR_SIPNUM, h.STHAR_CARIKOD, h.STHAR_SIP_TURU, "
            "h.STRA_SATISK6, h.PLASIYER_KODU, "
            "h.STHAR_NF * (1 + h.STHAR_KDV / 100.0) AS KDVLI, "
            "CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK, "
            "CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_CIKIS_MIK, "
            "COALESCE(NULLIF(c.CARI_ISIM, ''), h.STHAR_ACIKLAMA) AS ACIKLAMA, "
            "CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END AS BAKIYE "
            "FROM \"%1\" h LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.STHAR_CARIKOD "
            "WHERE h.STOK_KODU = @STOKKODU AND h.STHAR_HTUR <> 'N' "
            "AND h.SUBE_KODU = COALESCE(@SUBEKODU, 0)%2 "
            "ORDER BY h.STHAR_TARIH, h.INCKEYNO")
            .arg(table, restriction));
}

} // namespace server
