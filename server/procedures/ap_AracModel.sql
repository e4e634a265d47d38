-- The models of a vehicle make, in alphabetical order; none for an unknown make.
-- params: @MARKA text
SELECT ARAC_MODEL FROM tb_aracmodel
WHERE ARAC_MARKA = TRIM(@MARKA)
ORDER BY af_EngChange(ARAC_MODEL), ARAC_MODEL;
