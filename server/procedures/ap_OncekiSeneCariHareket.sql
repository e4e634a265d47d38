-- The account's movements of last year (TBLCAHAR), in date order, with the running balance
-- carried from the years before.
-- params: @CARIKOD text
WITH hareket AS (
    SELECT INCKEYNO, TARIH, BELGE_NO, VADE_TARIHI, BORC, ALACAK, ACIKLAMA,
           ROUND(SUM(BORC - ALACAK) OVER (ORDER BY TARIH, INCKEYNO), 2) AS BAKIYE
    FROM TBLCAHAR
    WHERE CARI_KOD = @CARIKOD
      AND TARIH < strftime('%Y', 'now', 'localtime') || '-01-01')
SELECT TARIH, BELGE_NO, VADE_TARIHI, BORC, ALACAK, BAKIYE, ACIKLAMA
FROM hareket
WHERE TARIH >= (CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - 1) || '-01-01'
ORDER BY TARIH, INCKEYNO;
