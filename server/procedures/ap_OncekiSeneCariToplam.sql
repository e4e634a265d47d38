-- The account's total debit and credit of last year's movements (TBLCAHAR): one row.
-- params: @CARIKOD text
SELECT ROUND(COALESCE(SUM(BORC), 0), 2) AS TOPLAM_BORC,
       ROUND(COALESCE(SUM(ALACAK), 0), 2) AS TOPLAM_ALACAK
FROM TBLCAHAR
WHERE CARI_KOD = @CARIKOD
  AND TARIH >= (CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - 1) || '-01-01'
  AND TARIH < strftime('%Y', 'now', 'localtime') || '-01-01';
