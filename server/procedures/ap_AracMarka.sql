-- The vehicle makes that have models, in alphabetical order.
SELECT ARAC_MARKA FROM tb_aracmodel
GROUP BY ARAC_MARKA
ORDER BY af_EngChange(ARAC_MARKA), ARAC_MARKA;
