-- Online payment, shipping methods and return requests.
--
-- tb_odemeistek: one row per payment request of the client (an order to be paid first, or a
-- direct payment whose amount is entered on the payment page). The payment site reads the
-- request by its number, takes the card payment and writes the payment into tb_sanalposodeme;
-- turning a paid order request into an order happens outside the client.
CREATE TABLE IF NOT EXISTS tb_odemeistek (
    ODEMENO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT COLLATE NOCASE NOT NULL,
    PLASIYERMI TEXT NOT NULL DEFAULT 'H',
    PLASIYER_KODU TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    TERMINAL_NO INTEGER NOT NULL DEFAULT 1,
    TUMU INTEGER NOT NULL DEFAULT 0,
    SIPARIS_NOT TEXT NOT NULL DEFAULT '',
    SEVKTIPI TEXT NOT NULL DEFAULT '',
    SEVKFIRMA TEXT NOT NULL DEFAULT '',
    GONDEREN_ID TEXT NOT NULL DEFAULT '',
    NAKLIYE REAL NOT NULL DEFAULT 0,
    SUBE_KODU TEXT NOT NULL DEFAULT '',
    DEPO_KODU TEXT NOT NULL DEFAULT '',
    TUTAR REAL NOT NULL DEFAULT 0,
    KAYIT_ZAMANI DATETIME NOT NULL DEFAULT (datetime('now', 'localtime')),
    -- 'B' waiting for the payment, 'O' paid, 'S' turned into an order, 'I' given up.
    DURUM TEXT NOT NULL DEFAULT 'B'
);
CREATE INDEX IF NOT EXISTS ix_odemeistek_cari ON tb_odemeistek (CARI_KOD, KAYIT_ZAMANI);

-- Card payments taken by the payment site. BILDIRIM_NO: which run of ap_PosMessage announced
-- the payment to the office (NULL: not announced yet).
CREATE TABLE IF NOT EXISTS tb_sanalposodeme (
    ISLEMNO INTEGER PRIMARY KEY AUTOINCREMENT,
    ODEMENO INTEGER,
    CARI_KOD TEXT COLLATE NOCASE NOT NULL,
    ISLEMTARIHI DATETIME NOT NULL DEFAULT (datetime('now', 'localtime')),
    BANKAADI TEXT NOT NULL DEFAULT '',
    TAKSITSAYISI INTEGER NOT NULL DEFAULT 1,
    KARTUZERINDEKIISIM TEXT NOT NULL DEFAULT '',
    KARTNO TEXT NOT NULL DEFAULT '',
    ONAYKODU TEXT NOT NULL DEFAULT '',
    IPADRES TEXT NOT NULL DEFAULT '',
    TUTAR REAL NOT NULL DEFAULT 0,
    KOMISYONLUTUTAR REAL NOT NULL DEFAULT 0,
    BILDIRIM_NO INTEGER
);
CREATE INDEX IF NOT EXISTS ix_sanalposodeme_cari ON tb_sanalposodeme (CARI_KOD, ISLEMTARIHI);
CREATE INDEX IF NOT EXISTS ix_sanalposodeme_bildirim ON tb_sanalposodeme (BILDIRIM_NO);

-- Return requests started from the client; the return site reads them by number.
CREATE TABLE IF NOT EXISTS tb_iadeistek (
    IADENO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT COLLATE NOCASE NOT NULL,
    ROLE TEXT NOT NULL DEFAULT '',
    KULLID TEXT NOT NULL DEFAULT '',
    KULLISIM TEXT NOT NULL DEFAULT '',
    PLASIYERMI INTEGER NOT NULL DEFAULT 0,
    KAYIT_ZAMANI DATETIME NOT NULL DEFAULT (datetime('now', 'localtime'))
);

-- Shipping methods offered in the shipping window, by SIRA. SADECE_PLASIYER = 1: offered to
-- representative logins only.
CREATE TABLE IF NOT EXISTS tb_sevktipi (
    SEVK_TIPI TEXT COLLATE NOCASE PRIMARY KEY,
    SEVK_ACIKLAMA TEXT NOT NULL DEFAULT '',
    SEVK_DETAY TEXT NOT NULL DEFAULT '',
    SIRA INTEGER NOT NULL DEFAULT 0,
    SADECE_PLASIYER INTEGER NOT NULL DEFAULT 0
);

-- Accounts whose orders are paid online before they are recorded.
ALTER TABLE tb_carisabit ADD COLUMN ONCE_ODEME INTEGER NOT NULL DEFAULT 0;
-- The freight charged on an order below the free-shipping threshold.
ALTER TABLE tb_ayarlar ADD COLUMN NAKLIYE_UCRETI REAL NOT NULL DEFAULT 0;
