-- The sub-categories of a main category: code and name, by name. @KOD is a LIKE pattern, the
-- main category's code followed by '%' (sub-category codes begin with their main code).
-- params: @KOD text
SELECT KATEGORI_KODU, KATEGORI_ADI FROM tb_kategori
WHERE SEVIYE = 1 AND KATEGORI_KODU LIKE TRIM(@KOD)
ORDER BY af_EngChange(KATEGORI_ADI), KATEGORI_KODU;
