-- The loyalty points an account earned, oldest first.
-- params: @CARIKOD text
SELECT TARIH, BELGE_NO, ACIKLAMA, PUAN
FROM TB_PUAN
WHERE CARI_KOD = @CARIKOD
ORDER BY TARIH, INCKEYNO;
