-- The account statement of this year: one row per ERP account movement (TBLCAHAR), in date
-- order, after a carry-over line ('V', "Önceki yıllardan devir") with the balance of the earlier
-- years when there is one. BAKIYE is the running balance (debit minus credit); EBELGE "Getir"
-- marks a movement with an e-document (TB_EBELGE: UUID, TIP). HAREKET_TURU 'B' is an invoice,
-- 'D' a collection. @TBORC and @TALACAK are the totals of the rows listed, so their difference
-- is the account's whole balance.
-- params: @CARIKOD text, @TBORC real out, @TALACAK real out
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
SELECT s.TARIH, s.BELGE_NO, s.ACIKLAMA, s.PLASIYER_KODU, s.VADE_TARIHI, s.BORC, s.ALACAK,
       ROUND(SUM(s.BORC - s.ALACAK) OVER (ORDER BY s.SIRA, s.TARIH, s.INCKEYNO), 2) AS BAKIYE,
       CASE WHEN e.BELGE_NO IS NULL THEN '' ELSE 'Getir' END AS EBELGE,
       COALESCE(e.UUID, '') AS UUID, COALESCE(e.TIP, '') AS TIP, s.HAREKET_TURU
FROM satirlar s
LEFT JOIN TB_EBELGE e ON s.BELGE_NO <> '' AND e.BELGE_NO = s.BELGE_NO
                     AND e.CARI_KOD = @CARIKOD
ORDER BY s.SIRA, s.TARIH, s.INCKEYNO;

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
