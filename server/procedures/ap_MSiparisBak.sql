-- The open customer-order balances of an account: its ERP customer-order lines (TBLSIPATRA,
-- STHAR_FTIRSIP '6', outgoing 'C') still open ('H') with more ordered than delivered, whose date
-- lies between the two days (both included), oldest first. With the product's name, maker code,
-- brand, the stock status and balance of the first warehouse, and the open amount at the line's
-- net price.
-- params: @CARKODS text, @ILKTARIH datetime, @SONTARIH datetime
SELECT t.FISNO, t.STHAR_TARIH AS sthar_tarih, t.STOK_KODU AS stok_kodu,
       COALESCE(l.stok_adi, '') AS stok_Adi, COALESCE(l.URETICI_KODU, '') AS URETICI_KODU,
       COALESCE(l.MARKA, '') AS MARKA, COALESCE(l.stok_durum, '5YOK') AS STOK_DURUM,
       COALESCE(l.STOK_BAKIYE, 0) AS STOK_BAKIYE, t.STHAR_GCMIK,
       t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS NETTUTAR
FROM TBLSIPATRA t
LEFT JOIN VW_LISTE l ON l.stok_kodu = t.STOK_KODU
WHERE t.STHAR_CARIKOD = @CARKODS AND t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
  AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
  AND date(t.STHAR_TARIH) BETWEEN date(@ILKTARIH) AND date(@SONTARIH)
ORDER BY t.STHAR_TARIH, t.FISNO, t.INCKEYNO;
