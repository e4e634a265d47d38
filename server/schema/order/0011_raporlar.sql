-- What the sales-force reports read beyond the catalogue, the orders and the ERP: goods received
-- into the warehouses, the representatives' premium rates and the client sessions the session
-- service keeps.

-- Goods received, one row per product, warehouse and receipt.
CREATE TABLE IF NOT EXISTS tb_stokgiris (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    STOK_KODU TEXT COLLATE NOCASE NOT NULL,
    DEPO_KODU INTEGER NOT NULL DEFAULT 1,
    GIRIS_TARIHI DATETIME NOT NULL,
    MIKTAR REAL NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_stokgiris_tarih ON tb_stokgiris (GIRIS_TARIHI);
CREATE INDEX IF NOT EXISTS ix_stokgiris_stok ON tb_stokgiris (STOK_KODU, GIRIS_TARIHI);

-- Premium rates (percent) of a representative on his accounts' sales invoices and collections;
-- a representative without a row earns the rates of the row with an empty code.
CREATE TABLE IF NOT EXISTS tb_plasiyerprim (
    PLASIYER_KODU TEXT COLLATE NOCASE PRIMARY KEY,
    SATIS_ORANI REAL NOT NULL DEFAULT 0,
    TAHSILAT_ORANI REAL NOT NULL DEFAULT 0
);

-- Client sessions: one row per program that announced itself, with the build it belongs to
-- (UCOMPANY), when it started (UTIME), when it was last heard of (SON_ZAMAN), the searches it
-- ran and the minutes it was the active program.
CREATE TABLE IF NOT EXISTS tb_cevrimici (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT COLLATE NOCASE NOT NULL,
    UIP TEXT NOT NULL DEFAULT '',
    UTERM INTEGER NOT NULL DEFAULT 1,
    UVERSIYON TEXT NOT NULL DEFAULT '',
    UCOMPANY TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    UTIME DATETIME NOT NULL,
    SON_ZAMAN DATETIME NOT NULL,
    SORGU_SAYISI INTEGER NOT NULL DEFAULT 0,
    AKTIF_SURE INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_cevrimici_zaman ON tb_cevrimici (SON_ZAMAN);

-- The product columns of the report lists: picture flag ('1' has pictures), code, name, maker
-- code, the first warehouse's status and balance, brand, vehicle makes, list price.
CREATE VIEW IF NOT EXISTS VW_RAPORURUN AS
SELECT CASE WHEN s.IMG <> 0 THEN '1' ELSE '0' END AS IMG, s.STOK_KODU AS stok_kodu,
       s.STOK_ADI AS stok_adi, s.URETICI_KODU, l.stok_durum, l.STOK_BAKIYE AS stok_bakiye,
       s.MARKA AS marka, s.ARAC_MARKA AS arac_marka, s.LISTE_FIAT, s.ONCEKI_FIAT, s.FIAT_TARIHI
FROM tb_stoksabit s
JOIN VW_LISTE l ON l.stok_kodu = s.STOK_KODU;
