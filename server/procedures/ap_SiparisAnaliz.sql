-- The orders of the representative's accounts (NULL: every account) dated from the first to the
-- last day (both whole days), deleted ones left out; newest first. KOD1 is the account's region
-- (its province), PLSKODU the account's representative, plasiyer_kodu who entered the order.
-- params: @PLASIYERKODU text = NULL, @BASLANGIC datetime, @BITIS datetime
SELECT COALESCE(c.IL, '') AS KOD1, s.siparis_no, COALESCE(c.PLASIYER_KODU, '') AS PLSKODU,
       s.cari_kodu AS cari_kod, COALESCE(c.CARI_ISIM, '') AS cari_isim, s.tarih, s.SEVKTIPI,
       s.SEVKFIRMA, s.entegre_no, s.onaylanmis, s.plasiyermi, s.plasiyer_kodu, s.genel_toplam,
       s.siparis_not, s.siparis_yanit
FROM tb_siparis s
LEFT JOIN tb_carisabit c ON c.CARI_KOD = s.cari_kodu
WHERE s.onaylanmis <> 'S'
  AND s.tarih >= date(@BASLANGIC) AND s.tarih < date(@BITIS, '+1 day')
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
ORDER BY s.tarih DESC, s.siparis_no DESC;
