-- Sales waybills of the representative's accounts (NULL: every account) not invoiced yet: no
-- invoice line names them (TBLSTHAR.IRSALIYE_NO). Date, number, shipping kind (ACIK4 of the
-- document's explanations), account, the shipment number (ACIKLAMA), the quantity of the lines
-- and the total; newest first.
-- params: @PLASIYERKODU text = NULL
SELECT f.TARIH, f.FATIRS_NO, COALESCE(e.ACIK4, '') AS ACIK4, f.CARI_KODU,
       COALESCE(c.CARI_ISIM, '') AS CARI_ISIM, f.ACIKLAMA, f.FATKALEM_ADEDI, f.GENELTOPLAM
FROM TBLFATUIRS f
LEFT JOIN tb_carisabit c ON c.CARI_KOD = f.CARI_KODU
LEFT JOIN TBLFATUEK e ON e.FATIRSNO = f.FATIRS_NO AND e.CKOD = f.CARI_KODU AND e.FKOD = '3'
                     AND e.SUBE_KODU = f.SUBE_KODU
WHERE f.FTIRSIP = '3'
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h
                  WHERE h.IRSALIYE_NO = f.FATIRS_NO AND h.STHAR_FTIRSIP = '1'
                    AND h.STHAR_CARIKOD = f.CARI_KODU)
ORDER BY f.TARIH DESC, f.FATIRS_NO DESC;
