-- The representative's premium (NULL: every representative) from the first to the last day
-- (both whole days): a "Satis Prim" row per sales invoice of his accounts and a "Tahsilat Prim"
-- row per collection, from the ERP account movements, with the premium at his rates
-- (tb_plasiyerprim; the row with an empty code for those without one); by date.
-- params: @PLASIYERKODU text = NULL, @BASLAMA datetime, @BITIS datetime
WITH h AS (
    SELECT m.INCKEYNO, m.HAREKET_TURU, m.BELGE_NO, m.TARIH, m.CARI_KOD,
           COALESCE(c.CARI_ISIM, '') AS CARI_ISIM, m.ACIKLAMA, m.BORC, m.ALACAK,
           COALESCE(p.SATIS_ORANI, v.SATIS_ORANI, 0) AS SATIS_ORANI,
           COALESCE(p.TAHSILAT_ORANI, v.TAHSILAT_ORANI, 0) AS TAHSILAT_ORANI
    FROM TBLCAHAR m
    JOIN tb_carisabit c ON c.CARI_KOD = m.CARI_KOD
    LEFT JOIN tb_plasiyerprim p ON p.PLASIYER_KODU = c.PLASIYER_KODU
    LEFT JOIN tb_plasiyerprim v ON v.PLASIYER_KODU = ''
    WHERE m.TARIH >= date(@BASLAMA) AND m.TARIH < date(@BITIS, '+1 day')
      AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
      AND m.HAREKET_TURU IN ('B', 'D')
)
SELECT CASE HAREKET_TURU WHEN 'B' THEN 'Satis Prim' ELSE 'Tahsilat Prim' END AS TIPI,
       BELGE_NO, TARIH, CARI_KOD, CARI_ISIM, ACIKLAMA,
       CASE HAREKET_TURU WHEN 'B' THEN BORC ELSE ALACAK END AS TUTAR,
       ROUND(CASE HAREKET_TURU WHEN 'B' THEN BORC * SATIS_ORANI
                               ELSE ALACAK * TAHSILAT_ORANI END / 100.0, 2) AS PRIM
FROM h
ORDER BY TARIH, INCKEYNO;
