-- The representative's accounts (NULL: every account) in the months @BAS to @BIT of this year:
-- collections and returns as a percentage of the sales invoices (ERP account movements).
-- params: @PLASIYERKODU text = NULL, @BAS integer = 1, @BIT integer = 12
WITH h AS (
    SELECT m.HAREKET_TURU, m.ACIKLAMA, m.BORC, m.ALACAK
    FROM TBLCAHAR m
    JOIN tb_carisabit c ON c.CARI_KOD = m.CARI_KOD
    WHERE (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
      AND strftime('%Y', m.TARIH) = strftime('%Y', 'now', 'localtime')
      AND CAST(strftime('%m', m.TARIH) AS INTEGER) BETWEEN @BAS AND @BIT
), t AS (
    SELECT COALESCE(SUM(CASE WHEN HAREKET_TURU = 'B' THEN BORC END), 0) AS SATIS,
           COALESCE(SUM(CASE WHEN HAREKET_TURU = 'D' AND ACIKLAMA NOT LIKE '%ade%' THEN ALACAK END),
                    0) AS TAHSILAT,
           COALESCE(SUM(CASE WHEN ACIKLAMA LIKE '%ade%' THEN ALACAK END), 0) AS IADE
    FROM h
)
SELECT 'Tahsilat' AS ISLEM,
       CASE WHEN SATIS > 0 THEN ROUND(TAHSILAT * 100.0 / SATIS, 2) ELSE 0 END AS MIKTAR FROM t
UNION ALL
SELECT 'İade', CASE WHEN SATIS > 0 THEN ROUND(IADE * 100.0 / SATIS, 2) ELSE 0 END FROM t;
