-- The sales region of each province: the regional aging list names an account's region by its
-- province.
CREATE TABLE IF NOT EXISTS tb_bolge (
    IL TEXT COLLATE NOCASE PRIMARY KEY,
    KOD_ACIKLAMA TEXT NOT NULL DEFAULT ''
);
