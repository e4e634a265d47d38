-- The watch list of an account: each watched product with its name, brand, manufacturer code,
-- first stock status and the wanted quantity, in the order the products were added.
-- params: @CARIKOD text
SELECT l.stok_kodu, l.stok_adi AS stok_Adi, l.MARKA, l.URETICI_KODU, t.MIKTAR AS miktar,
       l.stok_durum, t.INCKEYNO
FROM tb_stoktakiplistesi t
JOIN VW_LISTE l ON l.stok_kodu = t.STOK_KODU
WHERE t.CARI_KODU = @CARIKOD
ORDER BY t.INCKEYNO;
