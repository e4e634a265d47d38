-- Balance decisions on open ERP order lines and the order lines waiting for shipment.
--
-- tb_siparisbakiyeislem: one decision per open line of an ERP customer order (SIPARIS_NO is the
-- ERP order number, FISNO): ISLEM 'SEVK' ship it, 'IPTAL' close it; DURUM 'A' open, 'K' carried
-- out (kapatan_kullanici, kapatma_tarihi). Written by the balance operations, closed by the
-- waybill and the order closing.
CREATE TABLE IF NOT EXISTS tb_siparisbakiyeislem (
    inc_key_no INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kod TEXT COLLATE NOCASE NOT NULL,
    islem_tarih DATETIME DEFAULT (datetime('now', 'localtime')),
    stok_kodu TEXT COLLATE NOCASE NOT NULL,
    siparis_no TEXT COLLATE NOCASE NOT NULL,
    kalan_miktar REAL NOT NULL DEFAULT 0,
    islem TEXT NOT NULL,
    durum TEXT NOT NULL DEFAULT 'A',
    ACIKLAMA TEXT DEFAULT '',
    KAYITID TEXT DEFAULT '',
    TERMINALNO INTEGER NOT NULL DEFAULT 0,
    kapatan_kullanici TEXT DEFAULT '',
    kapatma_tarihi DATETIME
);
CREATE INDEX IF NOT EXISTS ix_siparisbakiyeislem_cari
    ON tb_siparisbakiyeislem (cari_kod, durum, islem);

-- Lines of the system's orders (siparis_no of tb_siparis) waiting to be put on a waybill; a
-- waybill line removes its entry.
CREATE TABLE IF NOT EXISTS tb_siparis_temp (
    siparis_no INTEGER NOT NULL,
    stok_kodu TEXT COLLATE NOCASE NOT NULL,
    miktar REAL NOT NULL DEFAULT 0,
    kayit_tarihi DATETIME DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS ix_siparis_temp ON tb_siparis_temp (siparis_no, stok_kodu);
