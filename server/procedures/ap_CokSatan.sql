-- The 100 products sold most over the last 365 days: quantities of the ERP customer-order lines
-- and of the orders not yet transferred (deleted ones left out), most first.
-- params: @CARIKOD text
SELECT u.IMG, u.stok_kodu, u.stok_adi, u.URETICI_KODU, u.stok_durum, u.marka, u.arac_marka,
       u.LISTE_FIAT
FROM (SELECT STOK_KODU, SUM(MIKTAR) AS MIKTAR
      FROM (SELECT t.STOK_KODU, t.STHAR_GCMIK AS MIKTAR FROM TBLSIPATRA t
            WHERE t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
              AND t.STHAR_TARIH >= date('now', 'localtime', '-365 days')
            UNION ALL
            SELECT d.stok_kodu, d.miktar FROM tb_siparisdetay d
            JOIN tb_siparis s ON s.siparis_no = d.siparis_no
            WHERE s.onaylanmis IN ('H', 'X')
              AND s.tarih >= date('now', 'localtime', '-365 days'))
      GROUP BY STOK_KODU
      ORDER BY MIKTAR DESC, STOK_KODU
      LIMIT 100) c
JOIN VW_RAPORURUN u ON u.stok_kodu = c.STOK_KODU
ORDER BY c.MIKTAR DESC, u.stok_kodu;
