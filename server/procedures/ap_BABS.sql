-- BA/BS figures from the ERP account movements: per account, month (AY, 'yyyy/MM') and kind,
-- the number of invoices and their total. Invoices are movements of type 'B'; a debit invoice
-- (a sale to the account) counts as 'BS', a credit invoice (a return or purchase from it) as
-- 'BA'. One account (@CARIKOD), or every account when it is NULL.
-- params: @CARIKOD text = NULL
SELECT h.CARI_KOD AS CARI_KODU, COALESCE(c.CARI_ISIM, '') AS CARI_ISIM,
       COALESCE(c.VERGI_DAIRESI, '') AS vergi_dairesi, COALESCE(c.VERGI_NUMARASI, '') AS vergi_no,
       strftime('%Y/%m', h.TARIH) AS AY, COUNT(*) AS BELGE_ADEDI,
       CASE WHEN h.BORC > 0 THEN 'BS' ELSE 'BA' END AS TIP,
       ROUND(SUM(h.BORC + h.ALACAK), 2) AS NETTOPLAM
FROM TBLCAHAR h
LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.CARI_KOD
WHERE h.HAREKET_TURU = 'B' AND (@CARIKOD IS NULL OR h.CARI_KOD = @CARIKOD)
GROUP BY h.CARI_KOD, strftime('%Y/%m', h.TARIH), CASE WHEN h.BORC > 0 THEN 'BS' ELSE 'BA' END
ORDER BY h.CARI_KOD, AY, TIP;
