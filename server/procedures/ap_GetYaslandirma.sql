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

WITH o AS (
    SELECT COALESCE(SUM(CASE WHEN GUN > 0 THEN ACIK * GUN ELSE 0 END), 0) AS ADAT_GECEN,
           COALESCE(SUM(CASE WHEN GUN > 0 THEN ACIK ELSE 0 END), 0) AS GECEN,
           COALESCE(SUM(ACIK * GUN), 0) AS ADAT, COALESCE(SUM(ACIK), 0) AS TUTAR
    FROM VW_CARI_ACIK_KALEM WHERE CARI_KOD = @CARIKOD)
SELECT CASE WHEN GECEN > 0 THEN CAST(ROUND(ADAT_GECEN / GECEN) AS INTEGER) ELSE 0 END
           AS "@GECIKMEGUN",
       date('now', 'localtime',
            (COALESCE((SELECT VADE FROM tb_carisabit WHERE CARI_KOD = @CARIKOD), 0)
             - CASE WHEN TUTAR > 0 THEN CAST(ROUND(ADAT / TUTAR) AS INTEGER) ELSE 0 END)
                || ' days') || ' 00:00:00' AS "@ODEMEVADE"
FROM o;

SELECT CARI_ISIM AS "@CARIISIM", ADRES1 AS "@CARIADRES", IL AS "@CARIL", ILCE AS "@CARIILCE",
       TEL1 AS "@CARITEL", KOSUL_KODU AS "@CARIKOSULKOD"
FROM tb_carisabit WHERE CARI_KOD = @CARIKOD;
