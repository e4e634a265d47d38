-- Products whose list price changed during the last @DAY days, with the price before (FIAT1);
-- the latest change first.
-- params: @CARIKOD text, @DAY integer = 10
SELECT u.IMG, u.stok_kodu, u.stok_adi, u.URETICI_KODU, u.stok_durum, u.marka, u.arac_marka,
       u.ONCEKI_FIAT AS FIAT1, u.LISTE_FIAT
FROM VW_RAPORURUN u
WHERE u.FIAT_TARIHI >= date('now', 'localtime', '-' || @DAY || ' days')
  AND u.ONCEKI_FIAT <> u.LISTE_FIAT
ORDER BY u.FIAT_TARIHI DESC, u.stok_kodu;
