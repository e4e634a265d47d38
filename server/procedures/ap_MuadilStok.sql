-- The products of an equivalence group with the account's net cost, stock status and balances
-- of the three warehouse columns. An empty or zero group gives no rows.
-- params: @CARIKOD text, @MUADILID integer, @ISPLASIYER bit = 0
SELECT v.IMG, v.STOK_KODU, v.STOK_ADI, v.MARKA, v.URETICI_KODU,
       v.BR1_PAYDA AS br1_payda, v.BR2_PAYDA AS br2_payda,
       v.STOK_DURUM, v.STOK_DURUM1, v.STOK_DURUM2,
       COALESCE((SELECT SUM(d.BAKIYE) FROM tb_stokdepo d JOIN tb_depo w ON w.DEPO_KODU = d.DEPO_KODU
                 WHERE d.STOK_KODU = v.STOK_KODU AND w.SIRA = 1), 0) AS STOK_BAKIYE,
       COALESCE((SELECT SUM(d.BAKIYE) FROM tb_stokdepo d JOIN tb_depo w ON w.DEPO_KODU = d.DEPO_KODU
                 WHERE d.STOK_KODU = v.STOK_KODU AND w.SIRA = 2), 0) AS STOK_BAKIYE1,
       COALESCE((SELECT SUM(d.BAKIYE) FROM tb_stokdepo d JOIN tb_depo w ON w.DEPO_KODU = d.DEPO_KODU
                 WHERE d.STOK_KODU = v.STOK_KODU AND w.SIRA = 3), 0) AS STOK_BAKIYE2,
       ROUND(v.LISTE_FIAT * (1 - v.ORAN1 / 100.0) * (1 - v.ORAN2 / 100.0) * (1 - v.ORAN3 / 100.0)
             * (1 - v.ORAN4 / 100.0) * (1 - v.ORAN5 / 100.0) * (1 - v.ORAN6 / 100.0)
             * (1 - v.ORAN7 / 100.0), 4) AS NETMALIYET,
       ROUND(v.LISTE_FIAT * (1 - v.ORAN1 / 100.0) * (1 - v.ORAN2 / 100.0) * (1 - v.ORAN3 / 100.0)
             * (1 - v.ORAN4 / 100.0) * (1 - v.ORAN5 / 100.0) * (1 - v.ORAN6 / 100.0)
             * (1 - v.ORAN7 / 100.0) * (1 + v.KDV_ORANI / 100.0), 4) AS KDVNETMALIYET
FROM VW_SATIS v
WHERE v.CARI_KOD = TRIM(@CARIKOD) AND COALESCE(@MUADILID, 0) <> 0 AND v.MUADILID = @MUADILID
ORDER BY v.STOK_KODU;
