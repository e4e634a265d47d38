-- New card payments for the office's payment alert: the account code, the account's name and
-- the amount of every payment not announced yet. A payment is new until one run of this
-- procedure has returned it; that run marks it (BILDIRIM_NO), so each payment is announced once
-- (with several office users, by the first whose timer runs).
SELECT COALESCE(MAX(BILDIRIM_NO), 0) + 1 AS "@BILDIRIM" FROM tb_sanalposodeme;
UPDATE tb_sanalposodeme SET BILDIRIM_NO = @BILDIRIM WHERE BILDIRIM_NO IS NULL;
SELECT p.CARI_KOD, COALESCE(c.CARI_ISIM, '') AS CARI_ISIM, p.TUTAR
FROM tb_sanalposodeme p
LEFT JOIN tb_carisabit c ON c.CARI_KOD = p.CARI_KOD
WHERE p.BILDIRIM_NO = @BILDIRIM
ORDER BY p.ISLEMTARIHI, p.ISLEMNO;
