-- The second sub-categories (product lines such as original or aftermarket parts): code and
-- name, by name.
SELECT KATEGORI_KODU, KATEGORI_ADI FROM tb_kategori
WHERE SEVIYE = 2
ORDER BY af_EngChange(KATEGORI_ADI), KATEGORI_KODU;
