-- The valid messages of a place for a user, oldest first (the client shows the first). A dealer
-- passes his account code (PLAKODU empty), a representative his code (CARIKOD empty).
-- 'A' (login): every valid login message, at every login. 'P' (during work): the messages this
-- user has not acknowledged on this terminal yet (tb_reklamdetay).
-- params: @PLAKODU text = '', @CARIKOD text = '', @TERMINALNO integer = 1, @YERI text = 'P'
SELECT m.INCKEYNO, m.TIP, m.ACIKLAMA, m.RESIM
FROM TB_MESAJ m
WHERE m.YERI = @YERI
  AND m.BASLAMA_ZAMANI <= datetime('now', 'localtime')
  AND m.BITIS_ZAMANI >= datetime('now', 'localtime')
  AND (m.KIME = 'T'
       OR (m.KIME = 'B' AND COALESCE(@CARIKOD, '') <> '')
       OR (m.KIME = 'P' AND COALESCE(@PLAKODU, '') <> ''))
  AND (m.CARI_KOD = '' OR m.CARI_KOD = COALESCE(@CARIKOD, ''))
  AND (m.PLASIYER_KODU = '' OR m.PLASIYER_KODU = COALESCE(@PLAKODU, ''))
  AND (@YERI <> 'P' OR NOT EXISTS (
        SELECT 1 FROM tb_reklamdetay d
        WHERE d.reklam_id = m.INCKEYNO AND d.terminal_no = @TERMINALNO
          AND d.musteri_id = CASE WHEN COALESCE(@CARIKOD, '') <> '' THEN @CARIKOD
                                  ELSE COALESCE(@PLAKODU, '') END))
ORDER BY m.INCKEYNO;
