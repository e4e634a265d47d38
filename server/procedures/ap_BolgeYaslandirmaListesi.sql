-- The regional aging list: every account with movements whose card names the representative
-- (@PLASIYERKODU; NULL: every account), by region, representative and account. VADE is the
-- average delay of its open items weighted by their amounts, BAKIYE its balance, KILIT 'E' when
-- the account is locked for invoices or for everything. S1 .. S6 share the open items out by
-- their delay in days: not yet due (up to 0), 1-15, 16-30, 31-45, 46-90, over 90.
-- params: @PLASIYERKODU text = NULL
WITH k AS (
    SELECT CARI_KOD,
           SUM(CASE WHEN GUN <= 0 THEN ACIK ELSE 0 END) AS S1,
           SUM(CASE WHEN GUN BETWEEN 1 AND 15 THEN ACIK ELSE 0 END) AS S2,
           SUM(CASE WHEN GUN BETWEEN 16 AND 30 THEN ACIK ELSE 0 END) AS S3,
           SUM(CASE WHEN GUN BETWEEN 31 AND 45 THEN ACIK ELSE 0 END) AS S4,
           SUM(CASE WHEN GUN BETWEEN 46 AND 90 THEN ACIK ELSE 0 END) AS S5,
           SUM(CASE WHEN GUN > 90 THEN ACIK ELSE 0 END) AS S6
    FROM VW_CARI_ACIK_KALEM GROUP BY CARI_KOD),
b AS (
    SELECT CARI_KOD, ROUND(SUM(BORC - ALACAK), 2) AS BAKIYE FROM TBLCAHAR GROUP BY CARI_KOD)
SELECT COALESCE(r.KOD_ACIKLAMA, '') AS KOD_ACIKLAMA, c.PLASIYER_KODU, c.IL, c.ILCE, c.CARI_KOD,
       c.CARI_ISIM, c.KOSUL_KODU, COALESCE(g.ORTALAMA_GUN, 0) AS VADE, b.BAKIYE,
       CASE WHEN c.CARI_DURUMU IN ('B', 'C') THEN 'E' ELSE 'H' END AS KILIT,
       ROUND(COALESCE(k.S1, 0), 2) AS S1, ROUND(COALESCE(k.S2, 0), 2) AS S2,
       ROUND(COALESCE(k.S3, 0), 2) AS S3, ROUND(COALESCE(k.S4, 0), 2) AS S4,
       ROUND(COALESCE(k.S5, 0), 2) AS S5, ROUND(COALESCE(k.S6, 0), 2) AS S6
FROM b
JOIN tb_carisabit c ON c.CARI_KOD = b.CARI_KOD
LEFT JOIN k ON k.CARI_KOD = b.CARI_KOD
LEFT JOIN VW_CARI_GECIKME g ON g.CARI_KOD = b.CARI_KOD
LEFT JOIN tb_bolge r ON r.IL = c.IL
WHERE @PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY KOD_ACIKLAMA, c.PLASIYER_KODU, c.CARI_KOD;
