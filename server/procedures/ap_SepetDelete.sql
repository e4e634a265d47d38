-- Deletes the basket of an account: the whole basket (@TUMU = 1) or only the lines one user
-- wrote from one terminal (same user, representative code and terminal, as ap_Sepet shows them).
-- Values left empty are compared as the basket stores them ('H', '', terminal 1).
-- params: @CARIKOD text, @PLASIYERMI text = 'H', @PLASIYERKODU text = '',
-- params: @TERMINALNO integer = 1, @TUMU bit = 1
DELETE FROM tb_sepet
WHERE cari_kodu = @CARIKOD
  AND (@TUMU = 1 OR (plasiyermi = COALESCE(@PLASIYERMI, 'H')
                     AND plasiyer_kodu = COALESCE(@PLASIYERKODU, '')
                     AND terminal_no = COALESCE(@TERMINALNO, 1)));
