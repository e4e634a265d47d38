-- Card payments of the representative's accounts (NULL: every account) from the first to the
-- last day (both whole days), newest first. The payment site takes 3D payments only (IS3D 'E').
-- params: @PLASIYERKODU text = NULL, @BASLAMA datetime, @BITIS datetime
SELECT o.CARI_KOD AS cari_kod, COALESCE(c.CARI_ISIM, '') AS cari_isim,
       COALESCE(c.PLASIYER_KODU, '') AS PLASIYER_KODU, o.ISLEMTARIHI, o.BANKAADI, o.TAKSITSAYISI,
       o.KARTUZERINDEKIISIM, 'E' AS IS3D, o.TUTAR
FROM tb_sanalposodeme o
LEFT JOIN tb_carisabit c ON c.CARI_KOD = o.CARI_KOD
WHERE o.ISLEMTARIHI >= date(@BASLAMA) AND o.ISLEMTARIHI < date(@BITIS, '+1 day')
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
ORDER BY o.ISLEMTARIHI DESC, o.ISLEMNO DESC;
