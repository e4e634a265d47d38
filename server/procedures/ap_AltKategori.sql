-- The sub-categories of a main category: code and name, by name. @KOD is a T-SQL LIKE pattern,
-- the main category's code followed by '%' (sub-category codes begin with their main code);
-- signs in the code come in brackets ("[_]"), as T-SQL reads them.
-- params: @KOD text
SELECT KATEGORI_KODU, KATEGORI_ADI FROM tb_kategori
WHERE SEVIYE = 1 AND KATEGORI_KODU LIKE tsql_like_pattern(TRIM(@KOD)) ESCAPE '\'
ORDER BY af_EngChange(KATEGORI_ADI), KATEGORI_KODU;
