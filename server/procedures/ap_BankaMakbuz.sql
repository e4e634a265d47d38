-- The card payments (receipts) of an account, oldest first.
-- params: @KOD text
SELECT p.CARI_KOD, COALESCE(c.CARI_ISIM, '') AS CARI_ISIM, p.ISLEMTARIHI, p.BANKAADI,
       p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.KARTNO, p.ONAYKODU, p.IPADRES, p.TUTAR,
       p.ISLEMNO, p.KOMISYONLUTUTAR
FROM tb_sanalposodeme p
LEFT JOIN tb_carisabit c ON c.CARI_KOD = p.CARI_KOD
WHERE p.CARI_KOD = @KOD
ORDER BY p.ISLEMTARIHI, p.ISLEMNO;
