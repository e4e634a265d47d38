-- The open customer-order balances of one product across customers: ERP customer-order lines
-- (TBLSIPATRA, STHAR_FTIRSIP '6', outgoing 'C') still open ('H') with more ordered than
-- delivered, oldest first. @SUBEKODU 0 or NULL covers every branch.
-- params: @STOKKODU text, @SUBEKODU integer = 0
SELECT t.STHAR_TARIH, t.FISNO, t.STOK_KODU, COALESCE(c.CARI_ISIM, t.STHAR_CARIKOD) AS CARI_ISIM,
       t.STHAR_GCMIK, t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK
FROM TBLSIPATRA t
LEFT JOIN TBLCASABIT c ON c.CARI_KOD = t.STHAR_CARIKOD
WHERE t.STOK_KODU = @STOKKODU AND t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
  AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
  AND (COALESCE(@SUBEKODU, 0) = 0 OR t.SUBE_KODU = @SUBEKODU)
ORDER BY t.STHAR_TARIH, t.FISNO, t.INCKEYNO;
