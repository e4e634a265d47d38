-- The watch lists of every account of a representative (the account's PLASIYER_KODU), or of
-- every account when @PLASIYERKODU is NULL: account, product, when it was added, brand, first
-- warehouse balance, list price and the wanted quantity. Newest first.
-- params: @PLASIYERKODU text = NULL
SELECT t.CARI_KODU AS cari_kod, COALESCE(c.CARI_ISIM, '') AS cari_isim, s.STOK_KODU AS stok_kodu,
       s.STOK_ADI AS stok_adi, s.URETICI_KODU, COALESCE(c.PLASIYER_KODU, '') AS PLASIYER_KODU,
       t.KAYIT_ZAMANI, s.MARKA AS marka,
       COALESCE((SELECT d.BAKIYE FROM tb_stokdepo d JOIN tb_depo w ON w.DEPO_KODU = d.DEPO_KODU
                 WHERE d.STOK_KODU = s.STOK_KODU AND w.SIRA = 1), 0) AS STOK_BAKIYE,
       s.LISTE_FIAT, t.MIKTAR
FROM tb_stoktakiplistesi t
JOIN tb_stoksabit s ON s.STOK_KODU = t.STOK_KODU
LEFT JOIN tb_carisabit c ON c.CARI_KOD = t.CARI_KODU
WHERE @PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY t.KAYIT_ZAMANI DESC, t.INCKEYNO DESC;
