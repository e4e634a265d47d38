/*
 * Holds the statement texts of the order merge dialog. Two line-list variants come from
 * musteriSatirlari by text replacement, so every fragment they replace must stay character for
 * character in the base statement. A replace or remove that finds no match changes nothing,
 * without any error.
 */
#include "siparisbirlestirmesql.h"

namespace SiparisBirlestirmeSql {

namespace {

// The customer statement's parts that its variants replace.
const QString stokGorunumu = QStringLiteral("ZELKOR_VW_STOKSABIT");
// These fragments must match musteriSatirlari exactly for siparisSatirlari and
// bakiyeIslemSatirlari to work.
const QString musteriKosulu = QStringLiteral("(TBLSIPAMAS.CARI_KODU = :CKOD1)");
const QString teslimKosulu = QStringLiteral(" AND (STHAR_CARIKOD= :CKOD2)");
// lastIndexOf on this finds the final ORDER BY, where the balance conditions are inserted.
const QString siralama = QStringLiteral(" ORDER BY ");

} // namespace

QString subelerCoklu()
{
    return QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU");
}

QString subeler()
{
    return QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR");
}

QString siparisCarisi()
{
    // LIKE lets wildcards in the entered number match more than one order; the caller uses the
    // first row.
    return QStringLiteral(
        "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'");
}

QString cariBilgisi()
{
    // ISKOSUL is 1 when the customer has a non-empty condition code, and 0 for NULL or an empty
    // string.
    return QStringLiteral(
        "SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS "
        "BIT) AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD");
}

QString musteriSatirlari()
{
    // KESILECEKMIK is the remaining quantity, ordered minus delivered, capped at stock. For
    // example, 10 ordered, 4 delivered and 3 in stock give 3. NETTUTAR is the remaining quantity
    // times STHAR_NF.
    return QStringLiteral(
        "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,"
        "TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN "
        "(STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) "
        "END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) "
        "AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE "
        "FROM TBLSIPAMAS,ZELKOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = "
        ":SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') "
        "AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI "
        "<> 3)) AND (TBLSIPATRA.STOK_KODU = ZELKOR_VW_STOKSABIT.STOK_KODU) AND "
        "(STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
        "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
        "(KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = "
        "TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
        "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  "
        "'' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH "
        "DESC,TBLSIPATRA.INCKEYNO DESC");
}

// The order number replaces the customer condition and the line customer condition is dropped, so
// only FISNO and SUBE_KODU are bound.
QString siparisSatirlari()
{
    QString sql = musteriSatirlari();
    sql.replace(musteriKosulu, QStringLiteral("(TBLSIPATRA.FISNO=:FISNO)"));
    sql.remove(teslimKosulu);
    return sql;
}

// Adds the decision's key column, swaps the stock view for VW_LISTE, joins the decision table, and
// keeps only open decisions whose ISLEM is SEVK.
QString bakiyeIslemSatirlari()
{
    QString sql = musteriSatirlari();
    sql.replace(QStringLiteral("SELECT TBLSIPATRA.*"),
                QStringLiteral("SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*"));
    sql.replace(QStringLiteral("FROM TBLSIPAMAS,") + stokGorunumu + QStringLiteral(",TBLSIPATRA"),
                QStringLiteral("FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM"));
    sql.replace(stokGorunumu + QStringLiteral(".STOK_KODU"), QStringLiteral("VW_LISTE.STOK_KODU"));
    sql.insert(sql.lastIndexOf(siralama),
               QStringLiteral(" AND (TB_SIPARISBAKIYEISLEM.CARI_KOD = TBLSIPAMAS.CARI_KODU) AND "
                              "(TB_SIPARISBAKIYEISLEM.STOK_KODU = TBLSIPATRA.STOK_KODU) AND "
                              "(TB_SIPARISBAKIYEISLEM.SIPARIS_NO = TBLSIPATRA.FISNO) AND "
                              "(DURUM = 'A') AND (ISLEM = 'SEVK')"));
    return sql;
}

// Returns one row of 14 ACIK columns, which the dialog reads by position.
QString ekAciklamalar()
{
    return QStringLiteral(
        "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,"
        "ACIK13,ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'");
}

QString siparisTempSil()
{
    return QStringLiteral(
        "delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu");
}

// Closes one decision by its key: its state becomes K, the closer is recorded, and GETDATE() sets
// the time on the server.
QString bakiyeIslemKapat()
{
    return QStringLiteral("UPDATE tb_siparisbakiyeislem\n"
                          "   SET durum ='K'\n"
                          "      ,kapatan_kullanici = :kapatan_kullanici\n"
                          "      ,kapatma_tarihi    = GETDATE()\n"
                          " WHERE inc_key_no=:inc_key_no");
}

} // namespace SiparisBirlestirmeSql
