-- The representatives a transferred order may be written under: every active login's
-- representative code once, with its description.
SELECT PLASIYER_KODU, MIN(COALESCE(PLASIYER_ACIKLAMA, '')) AS PLASIYER_ACIKLAMA
FROM tb_plasiyer
WHERE GIRIS_AKTIF = 1 AND PLASIYER_KODU <> ''
GROUP BY PLASIYER_KODU
ORDER BY PLASIYER_KODU;
