-- Master data maintenance: the search's word corrections and the ERP years of the stock
-- movements.

-- Word corrections of the product search (tb_robot): a correct word (d_kelime) and its wrong
-- spellings (y_kelime), both stored folded (upper case, Turkish letters as plain Latin). The
-- wrong spellings are separated by commas, semicolons, blanks or line breaks; the search
-- procedures read a search word that equals one of them as the correct word.
CREATE TABLE IF NOT EXISTS tb_robot (
    inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
    d_kelime TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    y_kelime TEXT
);
CREATE INDEX IF NOT EXISTS ix_robot_kelime ON tb_robot (d_kelime);

-- One row per ERP year: the movement table of that year's company (SIRKET) as the order
-- database reaches it. On the embedded engine a plain table name of the attached ERP file.
CREATE TABLE IF NOT EXISTS TB_STOKTABLO (
    YIL INTEGER PRIMARY KEY,
    SIRKET TEXT NOT NULL
);
