-- The watch list of awaited products, visits and collections of the representatives, and the
-- finance lists beside the statement: pending cheques and notes, the distributor's bank accounts,
-- loyalty points.

-- Watched products: at most one row per account and product. onay 1: ticked in the arrivals
-- window for the basket.
CREATE TABLE IF NOT EXISTS tb_stoktakiplistesi (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KODU TEXT COLLATE NOCASE NOT NULL,
    STOK_KODU TEXT COLLATE NOCASE NOT NULL,
    MIKTAR REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    onay INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    KAYIT_ZAMANI DATETIME NOT NULL ON CONFLICT REPLACE DEFAULT (datetime('now', 'localtime'))
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_stoktakip_cari_stok
    ON tb_stoktakiplistesi (CARI_KODU, STOK_KODU);
CREATE INDEX IF NOT EXISTS ix_stoktakip_stok ON tb_stoktakiplistesi (STOK_KODU);

-- A representative's visit of an account on one day (tarih, midnight): arrival, departure, notes.
CREATE TABLE IF NOT EXISTS TB_ZIYARET (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kod TEXT COLLATE NOCASE NOT NULL,
    tarih DATETIME NOT NULL,
    giristarih DATETIME,
    cikistarih DATETIME,
    notlar TEXT NOT NULL ON CONFLICT REPLACE DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_ziyaret_cari_tarih ON TB_ZIYARET (cari_kod, tarih);
CREATE INDEX IF NOT EXISTS ix_ziyaret_tarih ON TB_ZIYARET (tarih);

-- Payments collected on a visit, recorded on the day TL_TARIH (midnight). TL_TAHSILATSEKLI is
-- one of "Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"; amounts
-- may be negative (a correction).
CREATE TABLE IF NOT EXISTS TB_TAHSILATLISTESI (
    TL_INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    TL_CARIKOD TEXT COLLATE NOCASE NOT NULL CHECK (length(TL_CARIKOD) <= 35),
    TL_TARIH DATETIME NOT NULL,
    TL_TAHSILATSEKLI TEXT NOT NULL ON CONFLICT REPLACE DEFAULT ''
        CHECK (length(TL_TAHSILATSEKLI) <= 30),
    TL_VADE DATETIME,
    TL_MIKTAR REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    TL_NOT TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '' CHECK (length(TL_NOT) <= 200),
    TL_KAYDEDEN TEXT COLLATE NOCASE NOT NULL ON CONFLICT REPLACE DEFAULT ''
        CHECK (length(TL_KAYDEDEN) <= 12)
);
CREATE INDEX IF NOT EXISTS ix_tahsilat_cari_tarih ON TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH);
CREATE INDEX IF NOT EXISTS ix_tahsilat_tarih ON TB_TAHSILATLISTESI (TL_TARIH);

-- Cheques ('Çek') and notes ('Senet') received from accounts. DURUM 'B' still pending (in the
-- portfolio or endorsed to CIRO_ISIM on CIRO_TARIH and not yet due), 'T' collected, 'K' returned.
CREATE TABLE IF NOT EXISTS TB_CEKSENET (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT COLLATE NOCASE NOT NULL,
    EVRAK_TIPI TEXT NOT NULL DEFAULT '',
    EVRAKNO TEXT NOT NULL DEFAULT '',
    SERINO TEXT NOT NULL DEFAULT '',
    VADETARIH DATETIME,
    ASIL_BORCLU TEXT NOT NULL DEFAULT '',
    TUTAR REAL NOT NULL DEFAULT 0,
    EVRAK_BILGI TEXT NOT NULL DEFAULT '',
    CIRO_TARIH DATETIME,
    CIRO_ISIM TEXT NOT NULL DEFAULT '',
    DURUM TEXT NOT NULL DEFAULT 'B'
);
CREATE INDEX IF NOT EXISTS ix_ceksenet_cari ON TB_CEKSENET (CARI_KOD, DURUM);

-- The distributor's bank accounts, listed by SIRA; AKTIF 0 keeps a closed account unlisted.
CREATE TABLE IF NOT EXISTS TB_BANKAHESAPLARI (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    banka_adi TEXT NOT NULL DEFAULT '',
    subesi TEXT NOT NULL DEFAULT '',
    hesap_no TEXT NOT NULL DEFAULT '',
    iban_no TEXT NOT NULL DEFAULT '',
    aciklama TEXT NOT NULL DEFAULT '',
    SIRA INTEGER NOT NULL DEFAULT 0,
    AKTIF INTEGER NOT NULL DEFAULT 1
);

-- Loyalty points an account earned, one row per document.
CREATE TABLE IF NOT EXISTS TB_PUAN (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT COLLATE NOCASE NOT NULL,
    TARIH DATETIME NOT NULL,
    BELGE_NO TEXT NOT NULL DEFAULT '',
    ACIKLAMA TEXT NOT NULL DEFAULT '',
    PUAN REAL NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_puan_cari ON TB_PUAN (CARI_KOD, TARIH);
