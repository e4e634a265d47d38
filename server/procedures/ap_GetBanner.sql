-- One page of up to ten valid banners of a position ('L', 'R') from the offset IPOS, in the
-- order they were entered. A banner is valid from its start time until the end of the day of
-- its end time.
-- params: @KONUM text, @IPOS integer = 0
SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
FROM TB_BANNER
WHERE KONUM = @KONUM
  AND BASLAMA_ZAMANI <= datetime('now', 'localtime')
  AND BITIS_ZAMANI >= datetime('now', 'localtime', 'start of day')
ORDER BY INCKEYNO
LIMIT 10 OFFSET MAX(COALESCE(@IPOS, 0), 0);
