-- The valid texts of the scrolling line for a user, by SIRA: the text and the seconds it is
-- shown. Addressed like the messages (KIME, CARI_KOD, PLASIYER_KODU).
-- params: @PLAKODU text = '', @CARIKOD text = ''
SELECT y.YAZI AS yazi, y.SURE AS sure
FROM TB_YURUYENYAZI y
WHERE y.BASLAMA_ZAMANI <= datetime('now', 'localtime')
  AND y.BITIS_ZAMANI >= datetime('now', 'localtime')
  AND (y.KIME = 'T'
       OR (y.KIME = 'B' AND COALESCE(@CARIKOD, '') <> '')
       OR (y.KIME = 'P' AND COALESCE(@PLAKODU, '') <> ''))
  AND (y.CARI_KOD = '' OR y.CARI_KOD = COALESCE(@CARIKOD, ''))
  AND (y.PLASIYER_KODU = '' OR y.PLASIYER_KODU = COALESCE(@PLAKODU, ''))
ORDER BY y.SIRA, y.INCKEYNO;
