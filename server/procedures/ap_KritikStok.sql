-- Products whose balance over every warehouse is below their critical level (the sum of the
-- warehouses' KRITIK): this year's receipts and deliveries, balance, minimum and maximum level
-- (four times the minimum), open customer and supplier orders, list and campaign price, purchase
-- price without and with VAT; the largest shortfall first.
WITH d AS (
    SELECT STOK_KODU, SUM(BAKIYE) AS BAKIYE, SUM(KRITIK) AS KRITIK
    FROM tb_stokdepo GROUP BY STOK_KODU
)
SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.KOD_2, s.KOD_3,
       COALESCE((SELECT SUM(g.MIKTAR) FROM tb_stokgiris g WHERE g.STOK_KODU = s.STOK_KODU
                   AND g.GIRIS_TARIHI >= strftime('%Y-01-01', 'now', 'localtime')), 0)
           AS GIRIS_MIK,
       COALESCE((SELECT SUM(t.FIRMA_DOVTUT) FROM TBLSIPATRA t WHERE t.STOK_KODU = s.STOK_KODU
                   AND t.STHAR_GCKOD = 'C'
                   AND t.STHAR_TARIH >= strftime('%Y-01-01', 'now', 'localtime')), 0)
           AS CIKIS_MIK,
       d.BAKIYE AS STOK_BAKIYE, d.KRITIK AS asgari_stok, d.KRITIK * 4 AS AZAMI_STOK,
       COALESCE((SELECT SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) FROM TBLSIPATRA t
                 WHERE t.STOK_KODU = s.STOK_KODU AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H'
                   AND t.STHAR_GCMIK > t.FIRMA_DOVTUT), 0) AS STOK_MUSSIPMIK,
       COALESCE((SELECT SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) FROM TBLSIPATRA t
                 WHERE t.STOK_KODU = s.STOK_KODU AND t.STHAR_GCKOD = 'G' AND t.STHAR_HTUR = 'H'
                   AND t.STHAR_GCMIK > t.FIRMA_DOVTUT), 0) AS stok_satsipmik,
       s.LISTE_FIAT AS SATIS_FIAT1,
       COALESCE((SELECT CASE WHEN k.KAMPANYA = 1 THEN k.KMP_FIAT
                             ELSE ROUND(s.LISTE_FIAT * (1 - k.ISK6 / 100.0), 2) END
                 FROM tb_kampanya k WHERE k.STOK_KODU = s.STOK_KODU
                   AND datetime('now', 'localtime') BETWEEN k.BASLANGIC AND k.BITIS),
                s.LISTE_FIAT) AS SATIS_FIAT2,
       s.ALIS_FIAT1, ROUND(s.ALIS_FIAT1 * (1 + s.KDV_ORANI / 100.0), 2) AS ALIS_FIAT2
FROM d
JOIN tb_stoksabit s ON s.STOK_KODU = d.STOK_KODU
WHERE d.KRITIK > 0 AND d.BAKIYE < d.KRITIK
ORDER BY d.KRITIK - d.BAKIYE DESC, s.STOK_KODU;
