-- Products in stock (any warehouse) that were neither ordered (ERP customer orders, orders not
-- yet transferred) nor received during the last @DAY days; the largest balance first.
-- params: @CARIKOD text, @DAY integer = 30
SELECT u.IMG, u.stok_kodu, u.stok_adi, u.URETICI_KODU, u.stok_bakiye, u.marka, u.arac_marka,
       u.LISTE_FIAT
FROM VW_RAPORURUN u
WHERE u.stok_bakiye > 0
  AND NOT EXISTS (SELECT 1 FROM TBLSIPATRA t
                  WHERE t.STOK_KODU = u.stok_kodu AND t.STHAR_GCKOD = 'C'
                    AND t.STHAR_TARIH >= date('now', 'localtime', '-' || @DAY || ' days'))
  AND NOT EXISTS (SELECT 1 FROM tb_siparisdetay d
                  WHERE d.stok_kodu = u.stok_kodu
                    AND d.kayit_tarih >= date('now', 'localtime', '-' || @DAY || ' days'))
  AND NOT EXISTS (SELECT 1 FROM tb_stokgiris g
                  WHERE g.STOK_KODU = u.stok_kodu
                    AND g.GIRIS_TARIHI >= date('now', 'localtime', '-' || @DAY || ' days'))
ORDER BY u.stok_bakiye DESC, u.stok_kodu;
