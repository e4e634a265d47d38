-- The rights of a dealer terminal; no row when the terminal has no rights of its own (the
-- client then allows ordering and searching).
-- params: @CARIKOD text, @TERMINALNO integer

SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM,
       BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER,
       MIKTAR_GOSTERME
FROM tb_cariyetki
WHERE CARI_KOD = @CARIKOD AND TERMINAL_NO = @TERMINALNO;
