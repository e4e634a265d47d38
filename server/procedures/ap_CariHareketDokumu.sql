-- The printed statement of an account: the rows of ap_CariHareket (this year after the
-- carry-over line of the earlier years) with their totals, and the account's name and address
-- from its card.
-- params: @CARIKOD text, @TBORC real out, @TALACAK real out, @CARIISIM text out,
-- params: @CARIADRES text out, @CARIL text out, @CARIILCE text out, @CARITEL text out
WITH devir AS (
    SELECT ROUND(COALESCE(SUM(BORC - ALACAK), 0), 2) AS TUTAR
    FROM TBLCAHAR
    WHERE CARI_KOD = @CARIKOD AND TARIH < strftime('%Y', 'now', 'localtime') || '-01-01'),
satirlar AS (
    SELECT 0 AS SIRA, 0 AS INCKEYNO, strftime('%Y', 'now', 'localtime') || '-01-01 00:00:00'
               AS TARIH, '' AS BELGE_NO, 'Önceki yıllardan devir' AS ACIKLAMA,
           '' AS PLASIYER_KODU, NULL AS VADE_TARIHI, MAX(TUTAR, 0) AS BORC,
           MAX(-TUTAR, 0) AS ALACAK, 'V' AS HAREKET_TURU
    FROM devir WHERE TUTAR <> 0
    UNION ALL
    SELECT 1, INCKEYNO, TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK,
           HAREKET_TURU
    FROM TBLCAHAR
    WHERE CARI_KOD = @CARIKOD AND TARIH >= strftime('%Y', 'now', 'localtime') || '-01-01')
SELECT TARIH, BELGE_NO, VADE_TARIHI, BORC, ALACAK,
       ROUND(SUM(BORC - ALACAK) OVER (ORDER BY SIRA, TARIH, INCKEYNO), 2) AS BAKIYE, ACIKLAMA
FROM satirlar
ORDER BY SIRA, TARIH, INCKEYNO;

-- The totals of the rows above.
WITH t AS (
    SELECT ROUND(COALESCE(SUM(CASE WHEN TARIH < strftime('%Y', 'now', 'localtime') || '-01-01'
                                   THEN BORC - ALACAK ELSE 0 END), 0), 2) AS DEVIR,
           COALESCE(SUM(CASE WHEN TARIH >= strftime('%Y', 'now', 'localtime') || '-01-01'
                             THEN BORC ELSE 0 END), 0) AS BORC,
           COALESCE(SUM(CASE WHEN TARIH >= strftime('%Y', 'now', 'localtime') || '-01-01'
                             THEN ALACAK ELSE 0 END), 0) AS ALACAK
    FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD)
SELECT ROUND(BORC + MAX(DEVIR, 0), 2) AS "@TBORC", ROUND(ALACAK + MAX(-DEVIR, 0), 2) AS "@TALACAK"
FROM t;

SELECT CARI_ISIM AS "@CARIISIM", ADRES1 AS "@CARIADRES", IL AS "@CARIL", ILCE AS "@CARIILCE",
       TEL1 AS "@CARITEL"
FROM tb_carisabit WHERE CARI_KOD = @CARIKOD;
