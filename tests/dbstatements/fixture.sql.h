#pragma once

// A few rows of the order and ERP tables the client's statements read, in SQLite. Dates are
// stored as the embedded engine stores them ('yyyy-MM-dd HH:mm:ss', local time).
inline constexpr char fixtureSql[] = R"(
CREATE TABLE tb_carisabit (cari_kod TEXT PRIMARY KEY, cari_isim TEXT, KOSUL_KODU TEXT,
    PLASIYER_KODU TEXT, ADRES1 TEXT, IL TEXT, ILCE TEXT, sifre1 TEXT, sifre2 TEXT, sifre3 TEXT);
INSERT INTO tb_carisabit VALUES
    ('C1', 'Şişli Oto', '', 'P1', 'Adres 1', 'İstanbul', 'Şişli', 'A', 'B', 'C'),
    ('C2', 'Kadıköy Yedek Parça', 'K5', 'P2', 'Adres 2', 'İstanbul', 'Kadıköy', NULL, NULL, NULL),
    ('C3', 'Ankara Motor', NULL, 'P1', 'Adres 3', 'Ankara', 'Çankaya', NULL, NULL, NULL),
    ('C4', 'Boş Plasiyer', '', '', 'Adres 4', 'İzmir', 'Konak', NULL, NULL, NULL);
CREATE VIEW VW_CARI AS SELECT cari_kod, cari_isim, PLASIYER_KODU FROM tb_carisabit;

CREATE TABLE tb_siparis (siparis_no INTEGER PRIMARY KEY, cari_kodu TEXT, tarih DATETIME,
    plasiyermi TEXT, plasiyer_kodu TEXT, muhasebe_onay TEXT, kosul_kodu TEXT,
    ISNAKLIYE INTEGER, siparis_not TEXT, brut_toplam REAL, iskonto REAL, CARICARPAN REAL,
    SUBE_KODU INTEGER, DEPO_KODU INTEGER, NAKLIYE_TUTAR REAL, kdv REAL, genel_toplam REAL,
    vade INTEGER, genel_isk1t REAL, genel_isk2t REAL, genel_isk3t REAL, genel_isk1o REAL,
    genel_isk2o REAL, genel_isk3o REAL, kayit_carikodu TEXT, SEVKTIPI TEXT, SEVKFIRMA TEXT,
    onaylanmis TEXT DEFAULT 'H', ONAYLAYAN TEXT, ONAY_TARIH DATETIME, kilitli TEXT DEFAULT 'H',
    kilit_sifre TEXT, kilit_aciklama TEXT, kilit_kullanici TEXT);
INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, plasiyermi, plasiyer_kodu,
    muhasebe_onay, kosul_kodu, ISNAKLIYE, siparis_not, brut_toplam, iskonto, CARICARPAN,
    SUBE_KODU, DEPO_KODU, NAKLIYE_TUTAR, kdv, genel_toplam, vade, genel_isk1t, genel_isk2t,
    genel_isk3t, genel_isk1o, genel_isk2o, genel_isk3o, kayit_carikodu, SEVKTIPI, SEVKFIRMA,
    onaylanmis)
VALUES (1001, 'C1', '2024-05-01 14:03:07', 'H', 'P1', 'H', '', 0, 'not', 1000, 150,
    1, 0, 1, 0, 153, 1003, 30, 50, 20, 10, 5, 2, 1, 'C1', 'N', 'Kargo', 'X');

CREATE TABLE tb_siparisdetay (inckeyno INTEGER PRIMARY KEY, siparis_no INTEGER, cari_kodu TEXT,
    stok_kodu TEXT, miktar REAL, netfiyat REAL, brutfiyat REAL, isk1 REAL, isk2 REAL, isk3 REAL,
    isk4 REAL, isk5 REAL, isk6 REAL, kdv_orani REAL);
INSERT INTO tb_siparisdetay VALUES
    (1, 1001, 'C1', 'A1', 2, 40, 50, 10, 0, 0, 0, 0, 0, 20),
    (2, 1001, 'C1', 'B2', 1, 90, 100, 10, 0, 0, 0, 0, 0, 20),
    (3, 1002, 'C2', 'A1', 5, 40, 50, 0, 0, 0, 0, 0, 0, 20);

CREATE TABLE tb_stoksabit (stok_kodu TEXT PRIMARY KEY, Stok_adi TEXT, alis_fiat1 REAL,
    MUADILID INTEGER, ONCEKI_KOD TEXT);
INSERT INTO tb_stoksabit VALUES ('A1', 'Fren Balatası', 30, 7, NULL),
    ('B2', 'Yağ Filtresi', 60, NULL, 'B1'), ('C3', 'Buji', 5, 3, NULL);

CREATE TABLE tblcahar (cari_kod TEXT, borc REAL, alacak REAL);
INSERT INTO tblcahar VALUES ('C1', 100, 0), ('C1', 0, 30), ('C2', 0, 0);

CREATE TABLE TBLSIPAMAS (FATIRS_NO TEXT, CARI_KODU TEXT, FTIRSIP TEXT, TIPI INTEGER, KOD2 TEXT,
    ACIKLAMA TEXT, UPDATE_KODU TEXT, TARIH DATETIME);
INSERT INTO TBLSIPAMAS VALUES ('F100', 'C1', '6', 2, 'K2', '1001', NULL, '2024-04-01 00:00:00');

CREATE TABLE TBLSIPATRA (INCKEYNO INTEGER PRIMARY KEY, STOK_KODU TEXT, SUBE_KODU INTEGER,
    STHAR_TARIH DATETIME, STHAR_GCMIK REAL, STHAR_GCMIK2 REAL, FIRMA_DOVTUT REAL,
    FIRMA_DOVMAL REAL, STHAR_MALFISK REAL, KKMALF REAL, STHAR_HTUR TEXT, STHAR_GCKOD TEXT,
    L_YEDEK9 INTEGER, C_YEDEK6 TEXT, FISNO TEXT, STHAR_FTIRSIP TEXT, STHAR_ACIKLAMA TEXT,
    STHAR_CARIKOD TEXT, STHAR_SATISK REAL, STHAR_NF REAL);
INSERT INTO TBLSIPATRA VALUES
    (1, 'A1', 0, '2024-01-10 00:00:00', 10, 0, 4, 0, 0, 0, 'H', 'G', 0, NULL, 'S001', '6', 'SUP',
        'SUP', 0, 20),
    (2, 'A1', 0, '2024-02-20 00:00:00', 5, 0, 0, 0, 0, 0, 'H', 'G', 0, 'P', 'S002', '6', 'SUP',
        'SUP', 0, 20),
    (3, 'A1', 0, '2024-03-05 00:00:00', 8, 0, 8, 0, 0, 0, 'H', 'G', 0, NULL, 'S003', '6', 'SUP',
        'SUP', 0, 20),
    (4, 'A1', 0, '2024-03-15 00:00:00', 3, 3, 1, 0, 0, 0, 'H', 'G', -1, NULL, 'S004', '6', 'SUP',
        'SUP', 0, 20),
    (5, 'A1', 1, '2024-03-20 00:00:00', 9, 0, 0, 0, 0, 0, 'H', 'G', 0, NULL, 'S005', '6', 'SUP',
        'SUP', 0, 20),
    (6, 'A1', 0, '2024-04-01 00:00:00', 6, 0, 2, 0, 0, 0, 'H', 'C', 0, NULL, 'F100', '6', 'C1',
        'C1', 0.001, 45),
    (7, 'B2', 0, '2024-04-02 00:00:00', 4, 0, 0, 0, 0, 0, 'H', 'C', 0, NULL, 'F100', '6', 'C1',
        'C1', 0, 90),
    (8, 'A1', 0, '2024-04-03 00:00:00', 1, 0, 0, 0, 0, 0, 'K', 'C', 0, NULL, 'F100', '6', 'C1',
        'C1', 0, 45);

CREATE TABLE ZELKOR_VW_STOKSABIT (STOK_KODU TEXT, STOK_ADI TEXT, STOK_BAKIYE REAL);
INSERT INTO ZELKOR_VW_STOKSABIT VALUES ('A1', 'Fren Balatası', 3), ('B2', 'Yağ Filtresi', 10);

CREATE TABLE TBLSTHAR (INCKEYNO INTEGER PRIMARY KEY, STOK_KODU TEXT, FISNO TEXT,
    STHAR_GCMIK REAL, STHAR_GCKOD TEXT, STHAR_TARIH DATETIME, IRSALIYE_NO TEXT,
    IRSALIYE_TARIH DATETIME, SUBE_KODU INTEGER, STHAR_NF REAL, STHAR_BF REAL,
    STHAR_ACIKLAMA TEXT, STHAR_SATISK REAL, STHAR_MALFISK REAL, STHAR_KDV REAL,
    STRA_SATISK5 REAL, STHAR_FTIRSIP TEXT, STHAR_DOVFIAT REAL, STHAR_DOVTIP INTEGER,
    STHAR_SATISK2 REAL, LISTE_FIAT REAL, STHAR_HTUR TEXT, STHAR_ODEGUN INTEGER,
    STRA_SATISK3 REAL, STRA_SATISK4 REAL, STHAR_BGTIP TEXT, STHAR_SIPNUM TEXT,
    STHAR_CARIKOD TEXT, STHAR_SIP_TURU TEXT, STRA_SATISK6 REAL, PLASIYER_KODU TEXT, SIRA INTEGER);
INSERT INTO TBLSTHAR VALUES
    (1, 'A1', 'I100', 2, 'C', '2024-04-05 00:00:00', NULL, NULL, 0, 40, 50, 'C1', 0.1, 0, 20, 0,
        '3', 0, 0, 0, 50, 'H', 30, 0, 0, 'I', 'F100', 'C1', 'H', 0, 'P1', 1),
    (2, 'B2', 'I100', 1, 'C', '2024-04-05 00:00:00', NULL, NULL, 0, 90, 100, 'C1', 0.1, 0, 20, 0,
        '3', 0, 0, 0, 100, 'H', 30, 0, 0, 'I', 'F101', 'C1', 'H', 0, 'P1', 2),
    (3, 'A1', 'G7', 5, 'G', '2024-01-02 00:00:00', NULL, NULL, 0, 30, 30, 'SUP', 0, 0, 20, 0,
        '1', 0, 0, 0, 30, 'H', 0, 0, 0, 'F', NULL, 'SUP', NULL, 0, NULL, 1),
    (4, 'A1', 'I100', 1, 'C', '2024-04-05 00:00:00', NULL, NULL, 0, 40, 50, 'C1', 0.1, 0, 20, 0,
        '3', 0, 0, 0, 50, 'H', 30, 0, 0, 'I', 'F100', 'C1', 'H', 0, 'P1', 3);

CREATE TABLE VW_LISTE (STOK_KODU TEXT, STOK_ADI TEXT, URETICI_KODU TEXT, MARKA TEXT,
    stok_durum TEXT);
INSERT INTO VW_LISTE VALUES ('A1', 'Fren Balatası', 'U-A1', 'BOSCH', '1VAR'),
    ('B2', 'Yağ Filtresi', 'U-B2', 'FEBI', '3YOL'), ('C3', 'Buji', 'U-C3', NULL, '2KRT'),
    ('D4', 'Conta', 'U-D4', '''', '5YOK'), ('E5', 'Kayış', 'U-E5', '', '1VAR');

CREATE TABLE TBLFATUIRS (FATIRS_NO TEXT, CARI_KODU TEXT, TARIH DATETIME, KDV REAL,
    GENELTOPLAM REAL, FTIRSIP TEXT);
INSERT INTO TBLFATUIRS VALUES ('I100', 'C1', '2024-04-05 00:00:00', 18, 118, '3');

CREATE TABLE VW_SATIS (STOK_KODU TEXT, CARI_KOD TEXT, LISTE_FIAT REAL, STOK_DURUM TEXT,
    STOK_DURUM1 TEXT, STOK_DURUM2 TEXT, TSTOKDURUM TEXT, STOK_ADI TEXT, BR1_PAYDA REAL,
    OLCU_BR1 TEXT, BR2_PAYDA REAL, IMG BLOB, ORAN1 REAL, ORAN2 REAL, ORAN3 REAL, ORAN4 REAL,
    ORAN5 REAL, ORAN6 REAL, ORAN7 REAL, KDV_ORANI REAL);
INSERT INTO VW_SATIS VALUES ('A1', 'C1', 100, '1VAR', '', '', '', 'Fren Balatası', 1, 'AD', 1,
    NULL, 10, 0, 0, 0, 0, 0, 0, 20);

CREATE TABLE tb_stoktakiplistesi (INCKEYNO INTEGER PRIMARY KEY, CARI_KODU TEXT, STOK_KODU TEXT,
    MIKTAR REAL, onay INTEGER DEFAULT 0);
INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('C1', 'A1', 2),
    ('C1', 'B2', 1), ('C1', 'C3', 4), ('C2', 'A1', 1);

CREATE TABLE TBLEVRAK (KOD TEXT, DOSYAADI TEXT, BILGI BLOB);
INSERT INTO TBLEVRAK VALUES ('A1', 'resim.png', x'89504E47');

CREATE TABLE TB_DOVIZ (DOVIZ_ID INTEGER, DOVIZ_DEGER REAL);
INSERT INTO TB_DOVIZ VALUES (1, 32.5), (2, 35.1);

CREATE TABLE TB_STOKTABLO (SIRKET TEXT, YIL INTEGER);
INSERT INTO TB_STOKTABLO VALUES ('TBLSTHAR23', 2023), ('TBLSTHAR', 2024);

CREATE TABLE TB_BANNER (ID INTEGER PRIMARY KEY, BASLAMA_ZAMANI DATETIME, BITIS_ZAMANI DATETIME,
    KONUM TEXT);
INSERT INTO TB_BANNER (BASLAMA_ZAMANI, BITIS_ZAMANI, KONUM) VALUES
    (datetime('now', 'localtime', '-1 day'), date('now', 'localtime') || ' 00:00:00', 'L'),
    (datetime('now', 'localtime', '-1 day'), datetime('now', 'localtime', '+1 day'), 'L'),
    (datetime('now', 'localtime', '-3 day'), datetime('now', 'localtime', '-1 day'), 'L'),
    (datetime('now', 'localtime', '+1 day'), datetime('now', 'localtime', '+2 day'), 'L'),
    (datetime('now', 'localtime', '-1 day'), datetime('now', 'localtime', '+1 day'), 'R');
CREATE TABLE TB_FOOTER (ID INTEGER PRIMARY KEY, BASLAMA_ZAMANI DATETIME, BITIS_ZAMANI DATETIME);
INSERT INTO TB_FOOTER (BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES
    (datetime('now', 'localtime', '-1 day'), datetime('now', 'localtime', '+1 day')),
    (datetime('now', 'localtime', '-5 day'), datetime('now', 'localtime', '-2 day'));

CREATE TABLE tb_siparisbakiyeislem (inc_key_no INTEGER PRIMARY KEY, durum TEXT,
    kapatan_kullanici TEXT, kapatma_tarihi DATETIME);
INSERT INTO tb_siparisbakiyeislem VALUES (5, 'A', NULL, NULL);

CREATE TABLE TB_ARAMA (KULLID TEXT, TERMINALNO INTEGER, KISIT1 TEXT, SONUC INTEGER,
    AKTIFSURE REAL, ZAMANI DATETIME DEFAULT (datetime('now', 'localtime')));
CREATE TABLE tb_sepet (inckeyno INTEGER PRIMARY KEY, cari_kodu TEXT, stok_kodu TEXT,
    miktar REAL, plasiyermi TEXT, plasiyer_kodu TEXT, terminal_no INTEGER, cep_isk REAL,
    kayit_id TEXT, sp_not TEXT, OZELFIYAT REAL, sp_onay INTEGER DEFAULT 0);
CREATE TABLE SIPATRA (FISNO TEXT, STOK_KODU TEXT, STRA_SIPKONT TEXT, STHAR_ACIKLAMA TEXT,
    STHAR_GCKOD TEXT, STHAR_HTUR TEXT, YEDEK17 DATETIME);
INSERT INTO SIPATRA VALUES ('F100', 'A1', '1', 'C1', 'C', 'H', NULL),
    ('F100', 'A1', '2', 'C1', 'C', 'H', NULL);
CREATE TABLE TB_TAHSILATLISTESI (TL_INCKEYNO INTEGER PRIMARY KEY, TL_CARIKOD TEXT,
    TL_TARIH DATETIME, TL_TAHSILATSEKLI TEXT, TL_VADE DATETIME, TL_MIKTAR REAL, TL_NOT TEXT,
    TL_KAYDEDEN TEXT);
)";
