-- Orders of the order database: one header per order (tb_siparis) and its lines
-- (tb_siparisdetay). Written by the order procedure; the client reads them, locks, approves,
-- deletes ('S') and transfers them into the ERP ('E').
--
-- onaylanmis: 'H' waiting, 'E' transferred, 'X' transfer failed (HATAACK holds the error text),
-- 'S' deleted. muhasebe_onay and kilitli: 'H'/'E'. entegre: 'E' once transferred, entegre_no then
-- the ERP order document number. The columns that the order list joins with tb_carisabit
-- (vade, cari_isim, CARICARPAN) are the account's and are not repeated here. Empty values
-- written as NULL are stored as the column's default, as in tb_sepet.
CREATE TABLE IF NOT EXISTS tb_siparis (
    siparis_no INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu TEXT COLLATE NOCASE NOT NULL,
    kayit_carikodu TEXT COLLATE NOCASE NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kayit_tarih DATETIME NOT NULL ON CONFLICT REPLACE DEFAULT (datetime('now', 'localtime')),
    tarih DATETIME NOT NULL ON CONFLICT REPLACE DEFAULT (date('now', 'localtime') || ' 00:00:00'),
    plasiyermi TEXT NOT NULL ON CONFLICT REPLACE DEFAULT 'H',
    plasiyer_kodu TEXT COLLATE NOCASE NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kosul_kodu TEXT COLLATE NOCASE NOT NULL ON CONFLICT REPLACE DEFAULT '',
    siparis_not TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    brut_toplam REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    iskonto REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    kdv REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_toplam REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk1o REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk2o REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk3o REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk1t REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk2t REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk3t REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    SEVKTIPI TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    SEVKFIRMA TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    SUBE_KODU INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DEPO_KODU INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    ISNAKLIYE INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    NAKLIYE_TUTAR REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    onaylanmis TEXT NOT NULL ON CONFLICT REPLACE DEFAULT 'H',
    muhasebe_onay TEXT NOT NULL ON CONFLICT REPLACE DEFAULT 'H',
    onaylayan TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    onay_tarih DATETIME,
    aktaran TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    entegre TEXT NOT NULL ON CONFLICT REPLACE DEFAULT 'H',
    entegre_no TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    siparis_yanit TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    HATAACK TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kilitli TEXT NOT NULL ON CONFLICT REPLACE DEFAULT 'H',
    kilit_sifre TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kilit_aciklama TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kilit_kullanici TEXT NOT NULL ON CONFLICT REPLACE DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_siparis_cari ON tb_siparis (cari_kodu, onaylanmis);
CREATE INDEX IF NOT EXISTS ix_siparis_durum ON tb_siparis (onaylanmis, kayit_tarih);

-- Order lines. stok_kodu may carry a suffix beginning '_K' that is cut off at the transfer;
-- isk1..isk6 compound, genel_isk1..3 are the order's general discounts copied onto the line.
CREATE TABLE IF NOT EXISTS tb_siparisdetay (
    inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
    siparis_no INTEGER NOT NULL,
    kayit_tarih DATETIME NOT NULL ON CONFLICT REPLACE DEFAULT (datetime('now', 'localtime')),
    stok_kodu TEXT COLLATE NOCASE NOT NULL,
    miktar REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    brutfiyat REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    netfiyat REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    liste_fiat REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    doviz_tipi INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    kdv_orani REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    isk1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    isk2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    isk3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    isk4 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    isk5 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    isk6 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    genel_isk3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    cari_kodu TEXT COLLATE NOCASE NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kosul_kodu TEXT COLLATE NOCASE NOT NULL ON CONFLICT REPLACE DEFAULT '',
    kayit_id TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    gonderen_id TEXT NOT NULL ON CONFLICT REPLACE DEFAULT '',
    terminal_no INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    sp_not TEXT NOT NULL ON CONFLICT REPLACE DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_siparisdetay_siparis ON tb_siparisdetay (siparis_no);
CREATE INDEX IF NOT EXISTS ix_siparisdetay_stok ON tb_siparisdetay (stok_kodu);
