-- The open customer-order balances of a representative's accounts: every ERP customer-order
-- line (TBLSIPATRA, '6', outgoing 'C') still open ('H') with more ordered than delivered, of the
-- accounts whose card names the representative (an empty code: every account), in the branch
-- (NULL: every branch); by representative, account and order.
-- params: @PLASIYERKODU text, @SUBEKODU integer
SELECT c.PLASIYER_KODU, c.CARI_KOD, c.CARI_ISIM, COALESCE(c.IL, '') AS IL,
       COALESCE(c.ILCE, '') AS ILCE, t.FISNO AS fisno, t.STHAR_TARIH AS TARIH, t.STOK_KODU,
       COALESCE(l.stok_adi, '') AS STOK_ADI, COALESCE(l.URETICI_KODU, '') AS URETICI_KODU,
       COALESCE(l.MARKA, '') AS MARKA, COALESCE(l.STOK_BAKIYE, 0) AS STOK_BAKIYE,
       t.STHAR_GCMIK AS miktar, t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar
FROM TBLSIPATRA t
JOIN tb_carisabit c ON c.CARI_KOD = t.STHAR_CARIKOD
LEFT JOIN VW_LISTE l ON l.stok_kodu = t.STOK_KODU
WHERE t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H'
  AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
  AND (COALESCE(@PLASIYERKODU, '') = '' OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND (@SUBEKODU IS NULL OR t.SUBE_KODU = @SUBEKODU)
ORDER BY c.PLASIYER_KODU, c.CARI_KOD, t.FISNO, t.STRA_SIPKONT;
