-- Products received into the warehouses from the first to the last day (both whole days), with
-- the quantity received (STHAR_GCMIK); newest receipt first. The account does not narrow the
-- list.
-- params: @CARIKOD text, @ILK datetime, @SON datetime
SELECT u.IMG, u.stok_kodu, u.stok_adi, u.URETICI_KODU, u.stok_durum, u.marka, u.arac_marka,
       u.LISTE_FIAT, g.MIKTAR AS STHAR_GCMIK
FROM (SELECT STOK_KODU, SUM(MIKTAR) AS MIKTAR, MAX(GIRIS_TARIHI) AS SON_GIRIS
      FROM tb_stokgiris
      WHERE GIRIS_TARIHI >= date(@ILK) AND GIRIS_TARIHI < date(@SON, '+1 day')
      GROUP BY STOK_KODU) g
JOIN VW_RAPORURUN u ON u.stok_kodu = g.STOK_KODU
ORDER BY g.SON_GIRIS DESC, u.stok_kodu;
