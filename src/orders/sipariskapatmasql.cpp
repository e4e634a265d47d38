/*
 * Derives the closing windows' fetches from the order merging statements by replacing text, and
 * holds the brand, customer and closing statements. A replacement only takes effect where the
 * source contains exactly the quoted fragment.
 */
#include "sipariskapatmasql.h"

#include "siparisbirlestirmesql.h"

namespace SiparisKapatmaSql {

namespace {

// The CASE has no ELSE, so any STHAR_HTUR other than 'K' or 'H' gives a NULL status.
const QString durum = QStringLiteral(
    "SELECT CASE WHEN STHAR_HTUR = 'K' THEN 'Kapalı' WHEN STHAR_HTUR = 'H' THEN 'Açık' END "
    "AS SIPDURUM,");
const QString siralama = QStringLiteral(" ORDER BY ");
const QString markaKosulu = QStringLiteral("(MARKA =:MKOD)");
const QString katlanmisMarkaKosulu = QStringLiteral("(af_EngChange(MARKA) = af_EngChange(:MKOD))");

// The waybill window's statement with the status first, VW_LISTE as the stock view and the
// order of order number and line key.
QString kapatmaBicimi(QString sql)
{
    sql.replace(QStringLiteral("ZELKOR_VW_STOKSABIT"), QStringLiteral("VW_LISTE"));
    // QString::replace changes every occurrence of "SELECT ", so the status column goes in front
    // of each select in the statement.
    sql.replace(QStringLiteral("SELECT "), durum);
    // Cuts the source's last " ORDER BY " and everything after it, so the new order replaces the
    // old one; the source must contain it.
    sql.truncate(sql.lastIndexOf(siralama));
    return sql + QStringLiteral(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");
}

} // namespace

QString siparisSatirlari()
{
    return kapatmaBicimi(SiparisBirlestirmeSql::siparisSatirlari());
}

QString musteriSatirlari()
{
    return kapatmaBicimi(SiparisBirlestirmeSql::musteriSatirlari());
}

QString bakiyeIslemSatirlari()
{
    QString sql = kapatmaBicimi(SiparisBirlestirmeSql::bakiyeIslemSatirlari());
    // Swaps the shipment decisions for the cancellation decisions; everything else in the balance
    // fetch stays the same.
    sql.replace(QStringLiteral("(ISLEM = 'SEVK')"), QStringLiteral("(ISLEM = 'IPTAL')"));
    return sql;
}

QString markaSatirlari(bool gomulu)
{
    QString sql = kapatmaBicimi(SiparisBirlestirmeSql::siparisSatirlari());
    // The order number condition becomes the brand condition, the branch parameter is renamed to
    // SUBEKODU, and MARKA is added to the selected columns.
    sql.replace(QStringLiteral("(TBLSIPATRA.FISNO=:FISNO)"),
                gomulu ? katlanmisMarkaKosulu : markaKosulu);
    sql.replace(QStringLiteral("(TBLSIPATRA.SUBE_KODU = :SUBE_KODU)"),
                QStringLiteral("(TBLSIPATRA.SUBE_KODU =:SUBEKODU)"));
    sql.replace(QStringLiteral("TBLSIPATRA.*,"), QStringLiteral("TBLSIPATRA.*,VW_LISTE.MARKA,"));
    return sql;
}

QString marka(bool gomulu)
{
    return gomulu ? QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE af_EngChange(MARKA) = "
                                   "af_EngChange(:MARKA) ")
                  : QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA ");
}

QString cari()
{
    return QStringLiteral(
        "SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD");
}

QString siparisSatiriKapat()
{
    // Stamps YEDEK17 with the server's time, and only on output lines (STHAR_GCKOD 'C') that match
    // all four bound values.
    return QStringLiteral(
        "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = :FISNO AND "
        "STOK_KODU = :STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_ACIKLAMA = "
        ":STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'");
}

QString stokHareketiKapat()
{
    return QStringLiteral(
        "UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :FISNO AND STOK_KODU = "
        ":STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_GCKOD = 'C'");
}

} // namespace SiparisKapatmaSql
