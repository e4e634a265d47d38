-- One page of up to ten valid footer pictures from the offset IPOS, newest first. A picture is
-- valid from its start time until the end of the day of its end time.
-- params: @IPOS integer = 0
SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
FROM TB_FOOTER
WHERE BASLAMA_ZAMANI <= datetime('now', 'localtime')
  AND BITIS_ZAMANI >= datetime('now', 'localtime', 'start of day')
ORDER BY INCKEYNO DESC
LIMIT 10 OFFSET MAX(COALESCE(@IPOS, 0), 0);
