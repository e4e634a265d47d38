-- The periodic messages ('P') due again for a user on a terminal: acknowledged before, still
-- valid, and last shown at least the message's TEKRAR_DAKIKA minutes ago; the longest unseen
-- first.
-- params: @PLAKODU text = '', @CARIKOD text = '', @TERMINALNO integer = 1
SELECT m.INCKEYNO, m.TIP, m.ACIKLAMA, m.RESIM
FROM TB_MESAJ m
JOIN tb_reklamdetay d ON d.reklam_id = m.INCKEYNO AND d.terminal_no = @TERMINALNO
 AND d.musteri_id = CASE WHEN COALESCE(@CARIKOD, '') <> '' THEN @CARIKOD
                         ELSE COALESCE(@PLAKODU, '') END
WHERE m.YERI = 'P'
  AND m.BASLAMA_ZAMANI <= datetime('now', 'localtime')
  AND m.BITIS_ZAMANI >= datetime('now', 'localtime')
  AND (m.KIME = 'T'
       OR (m.KIME = 'B' AND COALESCE(@CARIKOD, '') <> '')
       OR (m.KIME = 'P' AND COALESCE(@PLAKODU, '') <> ''))
  AND (m.CARI_KOD = '' OR m.CARI_KOD = COALESCE(@CARIKOD, ''))
  AND (m.PLASIYER_KODU = '' OR m.PLASIYER_KODU = COALESCE(@PLAKODU, ''))
GROUP BY m.INCKEYNO
HAVING MAX(d.GOSTERIM_ZAMANI) <= datetime('now', 'localtime',
                                          '-' || MAX(m.TEKRAR_DAKIKA) || ' minutes')
ORDER BY MAX(d.GOSTERIM_ZAMANI), m.INCKEYNO;
