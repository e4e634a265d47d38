-- Visits and collections from @BAS to @BIT (whole days): one row per account and day that has a
-- visit or a collection line, with the day's collected total (0 for a visit without one). Only
-- the accounts of the representative @PLSKODU (the account's PLASIYER_KODU); NULL: every account.
-- params: @PLSKODU text = NULL, @BAS datetime, @BIT datetime
WITH gunler AS (
    SELECT cari_kod AS CARI_KOD, date(tarih) AS GUN FROM TB_ZIYARET
    WHERE tarih >= date(@BAS) AND tarih < date(@BIT, '+1 day')
    UNION
    SELECT TL_CARIKOD, date(TL_TARIH) FROM TB_TAHSILATLISTESI
    WHERE TL_TARIH >= date(@BAS) AND TL_TARIH < date(@BIT, '+1 day')
)
SELECT COALESCE(c.PLASIYER_KODU, '') AS PLASIYER_KODU, g.GUN || ' 00:00:00' AS TARIH,
       g.CARI_KOD, COALESCE(c.CARI_ISIM, '') AS CARI_ISIM, COALESCE(c.IL, '') AS IL,
       COALESCE(c.ILCE, '') AS ILCE,
       COALESCE((SELECT SUM(t.TL_MIKTAR) FROM TB_TAHSILATLISTESI t
                 WHERE t.TL_CARIKOD = g.CARI_KOD AND t.TL_TARIH >= g.GUN
                   AND t.TL_TARIH < date(g.GUN, '+1 day')), 0) AS TAHSILAT
FROM gunler g
LEFT JOIN tb_carisabit c ON c.CARI_KOD = g.CARI_KOD
WHERE @PLSKODU IS NULL OR c.PLASIYER_KODU = @PLSKODU
ORDER BY g.GUN, g.CARI_KOD;
