-- Aging of the account movements (TBLCAHAR). A debit movement is an item that falls due on its
-- due date (its date when it has none); what the account has paid settles the items in the order
-- they fall due, the oldest first. VW_CARI_ACIK_KALEM lists what is still open of each item:
-- ACIK the open amount, GUN the days since it fell due (0 or less: not due yet). Accounts with
-- more credit than debit have no open items.
CREATE VIEW IF NOT EXISTS VW_CARI_ACIK_KALEM AS
WITH borc AS (
    SELECT h.INCKEYNO, h.CARI_KOD, h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.HAREKET_TURU,
           date(COALESCE(h.VADE_TARIHI, h.TARIH)) AS VADE_GUNU, h.BORC,
           SUM(h.BORC) OVER (PARTITION BY h.CARI_KOD
                             ORDER BY date(COALESCE(h.VADE_TARIHI, h.TARIH)), h.INCKEYNO)
               AS KUMULATIF
    FROM TBLCAHAR h
    WHERE h.BORC > 0),
odenen AS (
    SELECT CARI_KOD, SUM(ALACAK) AS ODENEN FROM TBLCAHAR GROUP BY CARI_KOD)
SELECT b.INCKEYNO, b.CARI_KOD, b.TARIH, b.BELGE_NO, b.ACIKLAMA, b.HAREKET_TURU,
       b.VADE_GUNU || ' 00:00:00' AS VADE,
       ROUND(MIN(b.BORC, b.KUMULATIF - COALESCE(o.ODENEN, 0)), 2) AS ACIK,
       CAST(julianday(date('now', 'localtime')) - julianday(b.VADE_GUNU) AS INTEGER) AS GUN
FROM borc b
LEFT JOIN odenen o ON o.CARI_KOD = b.CARI_KOD
WHERE b.KUMULATIF - COALESCE(o.ODENEN, 0) >= 0.005;

-- Per account with open items: GECIKMEGUN the average delay of the overdue items, ORTALAMA_GUN
-- that of all open items (negative when they fall due on average later), both weighted by the
-- amounts and rounded to days.
CREATE VIEW IF NOT EXISTS VW_CARI_GECIKME AS
SELECT CARI_KOD,
       CASE WHEN SUM(CASE WHEN GUN > 0 THEN ACIK ELSE 0 END) > 0
            THEN CAST(ROUND(SUM(CASE WHEN GUN > 0 THEN ACIK * GUN ELSE 0 END)
                            / SUM(CASE WHEN GUN > 0 THEN ACIK ELSE 0 END)) AS INTEGER)
            ELSE 0 END AS GECIKMEGUN,
       CAST(ROUND(SUM(ACIK * GUN) / SUM(ACIK)) AS INTEGER) AS ORTALAMA_GUN
FROM VW_CARI_ACIK_KALEM
GROUP BY CARI_KOD;

-- The account card's free fields that the aging page shows ("MKÖ", "OPS", "SCL", "NOT" and the
-- due-date control text and amount).
ALTER TABLE TBLCASABIT ADD COLUMN KULL2S TEXT DEFAULT '';
ALTER TABLE TBLCASABIT ADD COLUMN KULL3S TEXT DEFAULT '';
ALTER TABLE TBLCASABIT ADD COLUMN KULL4S TEXT DEFAULT '';
ALTER TABLE TBLCASABIT ADD COLUMN KULL6S TEXT DEFAULT '';
ALTER TABLE TBLCASABIT ADD COLUMN KULL8S TEXT DEFAULT '';
ALTER TABLE TBLCASABIT ADD COLUMN KULL8N REAL NOT NULL DEFAULT 0;

-- Invoice lines by document (the invoice detail reads them by number, kind and branch).
CREATE INDEX IF NOT EXISTS ix_sthar_belge ON TBLSTHAR (FISNO, STHAR_FTIRSIP, SUBE_KODU);
