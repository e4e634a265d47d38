-- Open ERP customer-order lines (ordered above delivered, line open) whose product has the open
-- quantity in stock in the first warehouse: ready to ship. Region (province), representative,
-- account, order, product with brand and codes, stock status and balance, ordered, delivered
-- and open quantity, open amount at the line's net price; by region, account and order.
SELECT COALESCE(c.IL, '') AS kod1, COALESCE(c.PLASIYER_KODU, '') AS PLASIYER_KODU,
       t.STHAR_CARIKOD AS CARI_KOD, COALESCE(c.CARI_ISIM, '') AS CARI_ISIM, t.FISNO AS fisno,
       t.STHAR_TARIH AS TARIH, t.STOK_KODU, COALESCE(s.STOK_ADI, '') AS STOK_ADI,
       COALESCE(s.URETICI_KODU, '') AS URETICI_KODU, COALESCE(s.MARKA, '') AS MARKA,
       COALESCE(s.GRUP_KODU, '') AS GRUP_KODU, COALESCE(s.KOD_1, '') AS KOD_1,
       COALESCE(s.KOD_2, '') AS KOD_2, COALESCE(s.KOD_3, '') AS KOD_3, l.stok_durum AS durumu,
       l.STOK_BAKIYE AS BAKIYE, t.STHAR_GCMIK AS miktar, t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar
FROM TBLSIPATRA t
LEFT JOIN tb_carisabit c ON c.CARI_KOD = t.STHAR_CARIKOD
LEFT JOIN tb_stoksabit s ON s.STOK_KODU = t.STOK_KODU
JOIN VW_LISTE l ON l.stok_kodu = t.STOK_KODU
WHERE t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H'
  AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
  AND l.STOK_BAKIYE >= t.STHAR_GCMIK - t.FIRMA_DOVTUT
ORDER BY kod1, CARI_KOD, t.FISNO, t.STRA_SIPKONT, t.INCKEYNO;
