-- The aging page of an account: its open debit items as ap_GetYaslandirma lists them (tarih,
-- fisno, aciklama, vade, tutar, gun, TOPLAM), with ORTALAMA (the average delay of the items so
-- far, weighted by their amounts), Kirmizimi (1 when the item has fallen due: shown in red)
-- and telafi (the days it is late beyond what the account's card tolerates, tb_carisabit.VADE).
-- The outputs as ap_GetYaslandirma's, and the card's free fields of the ERP account
-- (TBLCASABIT.KULL2S .. KULL8N).
-- params: @CARIKOD text, @GECIKMEGUN integer out, @ODEMEVADE datetime out,
-- params: @CARIISIM text out, @CARIADRES text out, @CARIL text out, @CARIILCE text out,
-- params: @CARITEL text out, @CARIKOSULKOD text out, @KULL2S text out, @KULL3S text out,
-- params: @KULL4S text out, @KULL6S text out, @KULL8S text out, @KULL8N real out
SELECT k.TARIH AS tarih, k.BELGE_NO AS fisno, k.ACIKLAMA AS aciklama, k.VADE AS vade,
       k.ACIK AS tutar, k.GUN AS gun,
       ROUND(SUM(k.ACIK) OVER w, 2) AS TOPLAM,
       ROUND(SUM(k.ACIK * k.GUN) OVER w / SUM(k.ACIK) OVER w, 0) AS ORTALAMA,
       CASE WHEN k.GUN > 0 THEN 1 ELSE 0 END AS Kirmizimi,
       MAX(0, k.GUN - COALESCE((SELECT VADE FROM tb_carisabit WHERE CARI_KOD = @CARIKOD), 0))
           AS telafi
FROM VW_CARI_ACIK_KALEM k
WHERE k.CARI_KOD = @CARIKOD
WINDOW w AS (ORDER BY k.VADE, k.INCKEYNO)
ORDER BY k.VADE, k.INCKEYNO;

SELECT COALESCE(g.GECIKMEGUN, 0) AS "@GECIKMEGUN",
       date('now', 'localtime', (c.VADE - COALESCE(g.ORTALAMA_GUN, 0)) || ' days')
           || ' 00:00:00' AS "@ODEMEVADE",
       c.CARI_ISIM AS "@CARIISIM", c.ADRES1 AS "@CARIADRES", c.IL AS "@CARIL",
       c.ILCE AS "@CARIILCE", c.TEL1 AS "@CARITEL", c.KOSUL_KODU AS "@CARIKOSULKOD"
FROM tb_carisabit c
LEFT JOIN VW_CARI_GECIKME g ON g.CARI_KOD = c.CARI_KOD
WHERE c.CARI_KOD = @CARIKOD;

SELECT KULL2S AS "@KULL2S", KULL3S AS "@KULL3S", KULL4S AS "@KULL4S", KULL6S AS "@KULL6S",
       KULL8S AS "@KULL8S", KULL8N AS "@KULL8N"
FROM TBLCASABIT WHERE CARI_KOD = @CARIKOD;
