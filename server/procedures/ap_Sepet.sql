-- The basket of an account with product data and prices: the whole basket (@TUMU = 1) or the
-- lines one user wrote from one terminal. The totals cover the ticked lines (sp_onay = 1):
-- gross at list prices, the line discounts (beyond the account's general discounts), all
-- discounts, and the VAT of the net amounts.
-- params: @CARIKOD text, @PLASIYERMI text = 'H', @PLASIYERKODU text = '',
-- params: @TERMINALNO integer = 1, @TUMU bit = 1,
-- params: @BRUTTUTAR real out, @SATIRISK real out, @TOPLAMISK real out, @KDV real out

SELECT ROUND(COALESCE(SUM(miktar * LISTE_FIAT), 0), 2) AS "@BRUTTUTAR",
       ROUND(COALESCE(SUM(miktar * (GENEL_NET - NET)), 0), 2) AS "@SATIRISK",
       ROUND(COALESCE(SUM(miktar * (LISTE_FIAT - NET)), 0), 2) AS "@TOPLAMISK",
       ROUND(COALESCE(SUM(miktar * NET * KDV_ORANI / 100), 0), 2) AS "@KDV"
FROM VW_SEPETSATIR
WHERE cari_kodu = @CARIKOD AND sp_onay = 1
  AND (@TUMU = 1 OR (plasiyermi = @PLASIYERMI AND plasiyer_kodu = COALESCE(@PLASIYERKODU, '')
                     AND terminal_no = @TERMINALNO));

SELECT l.sp_onay, l.stok_kodu, l.STOK_ADI, CAST(l.IMG AS TEXT) AS IMG, l.sp_not,
       l.kayit_id AS sepet_kayit, l.URETICI_KODU AS uretici_kodu, l.kayit_zamani,
       l.MARKA AS marka,
       CASE WHEN l.MUADILID = 0 THEN '0'
            WHEN EXISTS (SELECT 1 FROM tb_stoksabit e
                         JOIN tb_stokdepo d ON d.STOK_KODU = e.STOK_KODU
                         JOIN tb_depo w ON w.DEPO_KODU = d.DEPO_KODU AND w.SIRA = 1
                         WHERE e.MUADILID = l.MUADILID AND e.MUADILID <> 0
                           AND e.STOK_KODU <> l.stok_kodu
                           AND d.BAKIYE > 0) THEN '1'
            WHEN EXISTS (SELECT 1 FROM tb_stoksabit e
                         WHERE e.MUADILID = l.MUADILID AND e.MUADILID <> 0
                           AND e.STOK_KODU <> l.stok_kodu) THEN '2'
            ELSE '0' END AS muadil,
       l.miktar,
       (SELECT v.DURUM FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 1) AS stok_durum,
       (SELECT v.DURUM FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 2) AS stok_durum1,
       (SELECT v.DURUM FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 3) AS stok_durum2,
       (SELECT v.DURUM FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 4) AS stok_durum3,
       CAST(l.TEDARIKCI_STOK AS TEXT) AS TSTOKDURUM,
       COALESCE((SELECT v.BAKIYE FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 1), 0) AS STOK_BAKIYE,
       COALESCE((SELECT v.BAKIYE FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 2), 0) AS STOK_BAKIYE1,
       COALESCE((SELECT v.BAKIYE FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 3), 0) AS STOK_BAKIYE2,
       COALESCE((SELECT v.BAKIYE FROM VW_STOKDURUM v WHERE v.STOK_KODU = l.stok_kodu AND v.SIRA = 4), 0) AS STOK_BAKIYE3,
       l.OLCU_BR1 AS olcu_br1, l.LISTE_FIAT AS Liste_fiat,
       l.ORAN1, l.ORAN2, l.ORAN3, l.ORAN4, l.ORAN5, l.ORAN6, l.ORAN7,
       l.cep_isk, l.OZELFIYAT,
       ROUND(l.NET, 3) AS NETMALIYET,
       ROUND(l.NET * (1 + l.KDV_ORANI / 100), 3) AS KDVNETMALIYET,
       ROUND(l.NET * l.miktar, 2) AS NETTOPLAM,
       ROUND(l.NET * l.miktar * (1 + l.KDV_ORANI / 100), 2) AS KDVLINETTOPLAM,
       l.RAF_KODU AS raf_kodu, l.KAMPANYA, l.inckeyno AS INCKEYNO,
       CASE WHEN l.MUADILID = 0 THEN '' ELSE CAST(l.MUADILID AS TEXT) END AS muadil_kod,
       CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = l.stok_kodu)
            THEN 1 ELSE 0 END AS tamamlayici
FROM VW_SEPETSATIR l
WHERE l.cari_kodu = @CARIKOD
  AND (@TUMU = 1 OR (l.plasiyermi = @PLASIYERMI AND l.plasiyer_kodu = COALESCE(@PLASIYERKODU, '')
                     AND l.terminal_no = @TERMINALNO))
ORDER BY l.inckeyno;
