-- The search log of the representative's accounts (NULL: every account) from the first to the
-- last day (both whole days): who searched, when, for what and how many rows came back; newest
-- first.
-- params: @PLAKODU text = NULL, @BASTARIH datetime, @BITTARIH datetime
SELECT a.KULLID, COALESCE(c.CARI_ISIM, '') AS cari_isim, a.ZAMANI, a.KISIT1, a.SONUC
FROM TB_ARAMA a
LEFT JOIN tb_carisabit c ON c.CARI_KOD = a.KULLID
WHERE a.ZAMANI >= date(@BASTARIH) AND a.ZAMANI < date(@BITTARIH, '+1 day')
  AND (@PLAKODU IS NULL OR c.PLASIYER_KODU = @PLAKODU)
ORDER BY a.ZAMANI DESC, a.INCKEYNO DESC;
