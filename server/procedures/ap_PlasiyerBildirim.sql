-- The notices to the representatives that are still valid, newest first.
SELECT BASLIK, ACIKLAMA
FROM TB_PLASIYERBILDIRIM
WHERE BITIS_ZAMANI IS NULL OR BITIS_ZAMANI >= datetime('now', 'localtime')
ORDER BY TARIH DESC, INCKEYNO DESC;
