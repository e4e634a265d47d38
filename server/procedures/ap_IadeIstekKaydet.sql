-- Records a return request and returns its number in @IADENO; the return site reads it by that
-- number. A user without a return role (@ROLE empty) or an unknown account records nothing and
-- gets 0, which opens no page.
-- params: @CARIKOD text, @ROLE text = '', @KULLID text = '', @KULLISIM text = '',
-- params: @PLASIYERMI bit = 0, @IADENO integer out
INSERT INTO tb_iadeistek (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI)
SELECT c.CARI_KOD, @ROLE, COALESCE(@KULLID, ''), COALESCE(@KULLISIM, ''), COALESCE(@PLASIYERMI, 0)
FROM tb_carisabit c
WHERE c.CARI_KOD = @CARIKOD AND COALESCE(@ROLE, '') <> '';
SELECT CASE WHEN changes() > 0 THEN last_insert_rowid() ELSE 0 END AS "@IADENO";
