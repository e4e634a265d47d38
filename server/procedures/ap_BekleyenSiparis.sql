-- The office's approval list: every order waiting for approval ('H') or whose transfer into the
-- ERP failed ('X', with the error text HATAACK), oldest first. @KILIT 'H' lists only the orders
-- whose lock state is 'H' (locked ones, and any without a clear state, are left out); NULL lists
-- them all. KILIT_SEBEP tells who locked the order and why; KILIT_ACIKLAMA is the reason alone.
-- kilit_sifre is returned for the clients that compare it themselves; Orvendo does not keep it.
-- The state index is named: a few waiting orders among very many transferred ones, whatever the
-- statistics of the file say.
-- params: @KILIT text = NULL
SELECT CASE WHEN s.kilitli = 'H' THEN ''
            WHEN s.kilit_kullanici <> '' THEN s.kilit_kullanici || ' : ' || s.kilit_aciklama
            ELSE s.kilit_aciklama END AS KILIT_SEBEP,
       s.siparis_no, COALESCE(b.SUBE_ADI, '') AS SUBEADI, s.tarih, s.SEVKTIPI, s.SEVKFIRMA,
       s.kilitli, s.cari_kodu, s.kosul_kodu AS KOSUL_KODU, s.plasiyer_kodu AS PLASIYER_KODU,
       s.muhasebe_onay, COALESCE(c.CARI_ISIM, '') AS cari_isim, s.genel_toplam, s.siparis_not,
       s.onaylanmis AS ONAYLANMIS, s.kilit_sifre, s.kilit_aciklama AS KILIT_ACIKLAMA, s.HATAACK
FROM tb_siparis s INDEXED BY ix_siparis_durum
LEFT JOIN tb_carisabit c ON c.CARI_KOD = s.cari_kodu
LEFT JOIN TB_SUBELER b ON b.SUBE_KODU = s.SUBE_KODU AND b.DEPO_KODU = s.DEPO_KODU
WHERE s.onaylanmis IN ('H', 'X')
  AND (@KILIT IS NULL OR s.kilitli = @KILIT)
ORDER BY s.kayit_tarih, s.siparis_no;
