-- The short note of a product (the hint of the grid's note marker); no row when it has none.
-- params: @STOKKODU text
SELECT STOK_NOTU AS BILGI FROM tb_stoksabit
WHERE STOK_KODU = TRIM(@STOKKODU) AND COALESCE(STOK_NOTU, '') <> '';
