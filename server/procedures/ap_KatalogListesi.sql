-- The catalogue sites of the catalogue page: name and web address of the active ones, in their
-- set order.
SELECT katalogisim, katalogadres FROM TB_KATALOG
WHERE AKTIF = 1
ORDER BY SIRA, INCKEYNO;
