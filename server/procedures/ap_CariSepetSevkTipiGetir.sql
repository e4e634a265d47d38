-- The shipping methods offered to an account in the shipping window: first a placeholder row
-- that asks for a choice (the window counts it as no choice), then the methods of tb_sevktipi
-- by SIRA; methods marked SADECE_PLASIYER only for a representative login (@TIP 1). Without
-- any method the result is empty and the window takes free text.
-- params: @CARIKOD text, @TIP bit = 0
SELECT SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY FROM (
    SELECT 0 AS SIRA0, 0 AS SIRA, 'SEÇİNİZ' AS SEVK_TIPI,
           'Sevk şeklini seçiniz' AS SEVK_ACIKLAMA, '' AS SEVK_DETAY
    WHERE EXISTS (SELECT 1 FROM tb_sevktipi
                  WHERE SADECE_PLASIYER = 0 OR COALESCE(@TIP, 0) <> 0)
    UNION ALL
    SELECT 1, SIRA, SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY FROM tb_sevktipi
    WHERE SADECE_PLASIYER = 0 OR COALESCE(@TIP, 0) <> 0
)
ORDER BY SIRA0, SIRA, SEVK_TIPI;
