#include "orderprocedures.h"

#include "procedurecall.h"
#include "procedureregistry.h"

#include "platform/db/dberror.h"

namespace server {

namespace {

// The basket lines an order takes: the ticked lines of the account's whole basket, or of the
// lines one user wrote from one terminal (as ap_Sepet shows them).
const char tickedLines[] = R"(
    cari_kodu = @CARIKOD AND sp_onay = 1
    AND (@TUMU = 1 OR (plasiyermi = COALESCE(@PLASIYERMI, 'H')
                       AND plasiyer_kodu = COALESCE(@PLASIYERKODU, '')
                       AND terminal_no = COALESCE(@TERMINALNO, 1))))";

// One order line per ticked basket line (the view VW_SEPETSATIR prices them). The account's
// general discounts 1 to 3 go into genel_isk1..3, the line's own into isk1..isk6: condition
// discounts 4 and 5, the campaign, the representative's extra discount, the account's seventh.
// A special price is expressed as the sixth discount, so that the list price compounded with
// every discount gives the line's net price. LINE_CARPAN is what the line's own discounts leave
// of the list price.
const char pricedLines[] = R"(
    SELECT l.*,
           (1 - l.ORAN1 / 100.0) * (1 - l.ORAN2 / 100.0) * (1 - l.ORAN3 / 100.0) AS GENEL_CARPAN,
           CASE WHEN l.OZELFIYAT > 0 THEN 0 ELSE l.ORAN4 END AS ISK1,
           CASE WHEN l.OZELFIYAT > 0 THEN 0 ELSE l.ORAN5 END AS ISK2,
           CASE WHEN l.OZELFIYAT > 0 THEN 0 ELSE l.ORAN6 END AS ISK3,
           CASE WHEN l.OZELFIYAT > 0 THEN 0 ELSE l.cep_isk END AS ISK4,
           CASE WHEN l.OZELFIYAT > 0 THEN 0 ELSE l.ORAN7 END AS ISK5,
           CASE WHEN l.OZELFIYAT > 0 AND l.LISTE_FIAT * (1 - l.ORAN1 / 100.0)
                     * (1 - l.ORAN2 / 100.0) * (1 - l.ORAN3 / 100.0) > 0
                THEN 100 * (1 - l.OZELFIYAT / (l.LISTE_FIAT * (1 - l.ORAN1 / 100.0)
                                  * (1 - l.ORAN2 / 100.0) * (1 - l.ORAN3 / 100.0)))
                ELSE 0 END AS ISK6
    FROM VW_SEPETSATIR l WHERE)";

QString linesWithFactor()
{
    return QStringLiteral("SELECT p.*, (1 - ISK1 / 100.0) * (1 - ISK2 / 100.0) * (1 - ISK3 / 100.0)"
                          " * (1 - ISK4 / 100.0) * (1 - ISK5 / 100.0) * (1 - ISK6 / 100.0)"
                          " AS LINE_CARPAN FROM (") +
           QLatin1String(pricedLines) + QLatin1String(tickedLines) + QStringLiteral(") p");
}

// Turns the ticked basket lines into one order in a single transaction: the header with the
// basket's totals (as ap_Sepet gives them), the general discounts and their amounts, shipping,
// delivery point and freight; one line per basket line; the lines leave the basket. Nothing
// ticked, or an unknown account, is an error and nothing is written.
db::ResultSet saveOrder(ProcedureCall &call)
{
    call.setValue(QStringLiteral("@HESAP"), 0);
    call.run(QStringLiteral("SELECT COALESCE(KOSUL_KODU, '') AS \"@KOSUL\", 1 AS \"@HESAP\""
                            " FROM tb_carisabit WHERE CARI_KOD = @CARIKOD"));
    if (call.value(QStringLiteral("@HESAP")).toInt() == 0) {
        throw db::DbError(QStringLiteral("ap_SiparisKaydetDepo: %1 cari kodu bulunamadı.")
                              .arg(call.value(QStringLiteral("@CARIKOD")).toString()));
    }
    call.run(QStringLiteral("SELECT COUNT(*) AS \"@ADET\" FROM tb_sepet WHERE ") +
             QLatin1String(tickedLines));
    if (call.value(QStringLiteral("@ADET")).toInt() == 0) {
        throw db::DbError(
            QStringLiteral("ap_SiparisKaydetDepo: Sepette sipariş için işaretlenmiş ürün yok."));
    }
    call.run(QStringLiteral("SELECT COALESCE((SELECT NAKLIYE_UCRETI FROM tb_ayarlar LIMIT 1), 0)"
                            " AS \"@UCRET\""));

    const QString lines = linesWithFactor();
    call.run(QStringLiteral(R"(
INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, kosul_kodu,
                        siparis_not, brut_toplam, iskonto, kdv, genel_toplam,
                        genel_isk1o, genel_isk2o, genel_isk3o,
                        genel_isk1t, genel_isk2t, genel_isk3t,
                        SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, ISNAKLIYE, NAKLIYE_TUTAR,
                        onaylanmis, muhasebe_onay, kilitli)
SELECT @CARIKOD, @CARIKOD, COALESCE(@PLASIYERMI, 'H'), COALESCE(@PLASIYERKODU, ''),
       @KOSUL, COALESCE(@SIPARISNOT, ''),
       BRUT, ISKONTO, KDV, ROUND(BRUT - ISKONTO + KDV, 2),
       G1, G2, G3,
       ROUND(B1 * G1 / 100, 2),
       ROUND((B1 - B1 * G1 / 100) * G2 / 100, 2),
       ROUND((B1 - B1 * G1 / 100 - (B1 - B1 * G1 / 100) * G2 / 100) * G3 / 100, 2),
       COALESCE(@SEVKTIPI, ''), COALESCE(@SEVKFIRMA, ''),
       CASE WHEN trim(COALESCE(@SUBEKODU, '')) GLOB '[0-9]*'
            THEN CAST(trim(@SUBEKODU) AS INTEGER) ELSE 0 END,
       COALESCE(@DEPOKODU, 1),
       CASE WHEN COALESCE(@NAKLIYE, 0) <> 0 THEN 1 ELSE 0 END,
       CASE WHEN COALESCE(@NAKLIYE, 0) <> 0 THEN @UCRET ELSE 0 END,
       'H', 'H', 'H'
FROM (SELECT ROUND(SUM(miktar * LISTE_FIAT), 2) AS BRUT,
             ROUND(SUM(miktar * (LISTE_FIAT - NET)), 2) AS ISKONTO,
             ROUND(SUM(miktar * NET * KDV_ORANI / 100), 2) AS KDV,
             SUM(miktar * LISTE_FIAT * LINE_CARPAN) AS B1,
             MAX(ORAN1) AS G1, MAX(ORAN2) AS G2, MAX(ORAN3) AS G3
      FROM ()") +
             lines + QStringLiteral(R"());
)"));
    call.run(QStringLiteral("SELECT last_insert_rowid() AS \"@SIPNO\""));
    call.run(QStringLiteral(R"(
INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, brutfiyat, netfiyat, liste_fiat,
                             doviz_tipi, kdv_orani, isk1, isk2, isk3, isk4, isk5, isk6,
                             genel_isk1, genel_isk2, genel_isk3, cari_kodu, kosul_kodu,
                             kayit_id, gonderen_id, terminal_no, sp_not)
SELECT @SIPNO, p.stok_kodu, p.miktar, p.LISTE_FIAT, p.NET, p.LISTE_FIAT,
       COALESCE(s.DOVIZ_TIPI, 0), p.KDV_ORANI, p.ISK1, p.ISK2, p.ISK3, p.ISK4, p.ISK5,
       ROUND(p.ISK6, 4), p.ORAN1, p.ORAN2, p.ORAN3, p.cari_kodu, @KOSUL,
       p.kayit_id, COALESCE(@GONDERENID, ''), COALESCE(@TERMINALNO, 1), p.sp_not
FROM ()") + lines +
             QStringLiteral(R"() p
LEFT JOIN tb_stoksabit s ON s.STOK_KODU = p.stok_kodu
ORDER BY p.inckeyno;
)"));
    call.run(QStringLiteral("DELETE FROM tb_sepet WHERE ") + QLatin1String(tickedLines));
    return db::ResultSet();
}

} // namespace

void registerOrderProcedures(ProcedureRegistry &registry)
{
    registry.addCpp(QStringLiteral("ap_SiparisKaydetDepo"),
                    QStringLiteral("@CARIKOD text, @PLASIYERMI text = 'H', @PLASIYERKODU text = '',"
                                   " @TERMINALNO integer = 1, @TUMU bit = 1,"
                                   " @SIPARISNOT text = '', @SEVKTIPI text = '',"
                                   " @SEVKFIRMA text = '', @GONDERENID text = '',"
                                   " @NAKLIYE bit = 0, @SUBEKODU text = '', @DEPOKODU integer = 1"),
                    saveOrder);
}

} // namespace server
