-- The aging of an account's open debit items (VW_CARI_ACIK_KALEM), the item falling due first
-- at the top: FISNO, ACIKLAMA, VADE (due date), TUTAR (what is open of it), GUN (days since it
-- fell due, negative before), ADAT (TUTAR x GUN), TOPLAM (running total: the last row holds the
-- open debt) and TARIH. @GECIKMEGUN is the average delay of the overdue items weighted by their
-- amounts; @ODEMEVADE the date by which the open items, on average, are to be paid: their
-- weighted average due date plus the days the account's card tolerates (tb_carisabit.VADE).
-- The card gives the name, address and condition code.
-- params: @CARIKOD text, @GECIKMEGUN integer out, @ODEMEVADE datetime out,
-- params: @CARIISIM text out, @CARIADRES text out, @CARIL text out, @CARIILCE text out,
-- params: @CARITEL text out, @CARIKOSULKOD text out
SELECT BELGE_NO AS FISNO, ACIKLAMA, VADE, ACIK AS TUTAR, ROUND(ACIK * GUN, 2) AS ADAT,
       CAST(GUN AS REAL) AS GUN, ROUND(SUM(ACIK) OVER (ORDER BY VADE, INCKEYNO), 2) AS TOPLAM,
       TARIH
FROM VW_CARI_ACIK_KALEM
WHERE CARI_KOD = @CARIKOD
ORDER BY VADE, INCKEYNO;

SELECT COALESCE(g.GECIKMEGUN, 0) AS "@GECIKMEGUN",
       date('now', 'localtime', (c.VADE - COALESCE(g.ORTALAMA_GUN, 0)) || ' days')
           || ' 00:00:00' AS "@ODEMEVADE",
       c.CARI_ISIM AS "@CARIISIM", c.ADRES1 AS "@CARIADRES", c.IL AS "@CARIL",
       c.ILCE AS "@CARIILCE", c.TEL1 AS "@CARITEL", c.KOSUL_KODU AS "@CARIKOSULKOD"
FROM tb_carisabit c
LEFT JOIN VW_CARI_GECIKME g ON g.CARI_KOD = c.CARI_KOD
WHERE c.CARI_KOD = @CARIKOD;
