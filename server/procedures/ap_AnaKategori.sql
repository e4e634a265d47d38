-- The main product categories: code and name, by name.
SELECT KATEGORI_KODU, KATEGORI_ADI FROM tb_kategori
WHERE SEVIYE = 0
ORDER BY af_EngChange(KATEGORI_ADI), KATEGORI_KODU;
