/*
 * Returns the SQL text of the order detail window; nothing here runs a statement. Callers bind the
 * named values such as :siparis_no, :inckeyno and :F. The line delete and line update statements
 * get the acikSiparis clause appended, with its %1 filled by the line's order-number column. The
 * order totals update carries the same state test inline.
 */
#include "siparisdetaysql.h"

namespace SiparisDetaySql {

namespace {
// Appended to a change: only while the order is neither transferred nor deleted.
const QString acikSiparis = QStringLiteral(
    " and exists (select 1 from tb_siparis s where s.siparis_no = %1 "
    "and s.onaylanmis not in ('E','S'))");
} // namespace

// Joins the order with the account card on the account code. ISKOSUL is 1 when the card's
// condition code is non-empty. satir_isk is the total discount less the three general discount
// amounts, and aratoplam is the gross less the discount. For example, gross 1000, discount 150 and
// general amounts 50, 20 and 0 give satir_isk 80 and aratoplam 850.
QString siparis()
{
    return QStringLiteral(
        "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS "
        "BIT) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,"
        "tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
        "tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,"
        "tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,\n"
        "(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,"
        "(brut_toplam-tb_siparis.iskonto) as aratoplam,\n"
        "kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
        ",genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA,onaylanmis from tb_siparis,tb_carisabit "
        "where siparis_no=:siparis_no\n"
        "and tb_siparis.cari_kodu=tb_carisabit.cari_kod");
}

QString kalemler()
{
    return QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no ");
}

// Sums the net and purchase totals over the order's lines joined to the stock card. A line with no
// matching stock card row drops out of both sums.
QString marj()
{
    return QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as "
                          "alistoplam from tb_siparisdetay,tb_stoksabit where "
                          "siparis_no=:siparis_no \n"
                          "   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu");
}

// Each sum is floored at zero. When the account has no rows, the sum is null, the comparison is
// not true, and the case yields 0.
QString bakiye()
{
    return QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "
                          ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "
                          " from tblcahar where cari_kod=:cari_kod");
}

// The six-factor line discount product replaces %1 in all three expressions. For example, a line
// of quantity 2, gross 100, isk1 10 and the rest 0 with F 0.95 gives a product of 0.9. Then
// iskonto = 200·(1−0.855) = 29 and satiriskonto = 200·0.1 = 20. With kdv_orani 20, kdv =
// 200·0.855·0.2 = 34.2.
QString toplamlar()
{
    // F, the factor of the order's three general discounts, is a bound value.
    const QString satir = QStringLiteral(
        "(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)");
    return QStringLiteral("SELECT sum(brutfiyat*miktar) as Bruttutar,\n"
                          "sum(miktar * brutfiyat * (1-(:F)*%1)) as iskonto,\n"
                          "sum(miktar * brutfiyat * (:F)*%1*(kdv_orani/100)) as kdv,\n"
                          "sum(miktar * brutfiyat * (1-%1)) as satiriskonto\n"
                          " from tb_siparisdetay\n"
                          "WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no")
        .arg(satir);
}

QString toplamlariYaz()
{
    // Writes the totals back only while the order is still open, using the same state test that
    // acikSiparis applies to line changes.
    return QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,"
                          "genel_toplam=:genel_toplam,iskonto=:iskonto,genel_isk1t=:genel_isk1t,"
                          "genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t "
                          "where siparis_no=:siparis_no and onaylanmis not in ('E','S')");
}

QString satirSil()
{
    // The exists clause ties the deleted line's own order number to the order state. A line of a
    // transferred or deleted order is left in place, and the statement affects no rows.
    return QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno") +
           acikSiparis.arg(QStringLiteral("tb_siparisdetay.siparis_no"));
}

QString satirGuncelle()
{
    // The net price follows the new discounts: the gross price with the order's three general
    // discounts the line carries and its six own, as the order was written.
    return QStringLiteral("update  tb_siparisdetay set\nmiktar=:miktar,\nISK1 =:ISK1,\n"
                          "ISK2 =:ISK2,\nISK3 =:ISK3,\nISK4 =:ISK4,\nISK5 =:ISK5,\nISK6 =:ISK6,\n"
                          "netfiyat =brutfiyat*(1-ISNULL(genel_isk1,0)/100.0)"
                          "*(1-ISNULL(genel_isk2,0)/100.0)*(1-ISNULL(genel_isk3,0)/100.0)"
                          "*(1-:ISK1/100.0)*(1-:ISK2/100.0)*(1-:ISK3/100.0)*(1-:ISK4/100.0)"
                          "*(1-:ISK5/100.0)*(1-:ISK6/100.0)\n"
                          "where\ninckeyno =:inckeyno") +
           acikSiparis.arg(QStringLiteral("tb_siparisdetay.siparis_no"));
}

QString muhasebeOnay()
{
    // Sets the accounting approval and the approver, with no state test.
    return QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where "
                          "siparis_no=:siparis_no");
}

QString siparisSil()
{
    // Marks the order deleted ('S') rather than removing rows, and stamps the server's time as the
    // approval date.
    return QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,"
                          "ONAY_TARIH =GETDATE() where siparis_no=:siparis_no "
                          "and onaylanmis not in ('E','S')");
}

QString plasiyerler()
{
    return QStringLiteral("EXEC ap_GetPlasiyer");
}

QString durum()
{
    return QStringLiteral("select onaylanmis from tb_siparis where siparis_no=:siparis_no");
}

QString aktarimIstegi()
{
    // Only a row still at 'H' matches, so a second run against an order already claimed changes no
    // rows.
    return QStringLiteral("update tb_siparis set onaylanmis='E' where onaylanmis='H' and "
                          "siparis_no=:siparis_no");
}

QString aktarimKaydi()
{
    // Records the transfer unconditionally: the response, the transferring user and the ERP
    // number, with entegre set to 'E'.
    return QStringLiteral("update tb_siparis set siparis_yanit=:siparis_yanit,onaylanmis='E',"
                          "onay_tarih=GETDATE(),aktaran=:aktaran,entegre='E',"
                          "entegre_no=:entegre_no where siparis_no=:siparis_no");
}

QString erpSiparisi()
{
    // Rows come ordered by INCKEYNO, so the first row has the lowest key.
    return QStringLiteral("select FATIRS_NO from TBLSIPAMAS where FTIRSIP='6' and "
                          "CARI_KODU=:cari_kodu and ACIKLAMA=:aciklama order by INCKEYNO");
}

} // namespace SiparisDetaySql
