-- Catalogue sites listed on the catalogue page (ap_KatalogListesi): a name, a web address, the
-- place in the list; rows with AKTIF 0 are kept but not listed.
CREATE TABLE IF NOT EXISTS TB_KATALOG (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    katalogisim TEXT NOT NULL DEFAULT '',
    katalogadres TEXT NOT NULL DEFAULT '',
    SIRA INTEGER NOT NULL DEFAULT 0,
    AKTIF INTEGER NOT NULL DEFAULT 1
);
