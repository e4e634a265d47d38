-- One page of banners as ap_GetBanner, with the product fields the right-hand list carries
-- (empty).
-- params: @KONUM text, @IPOS integer = 0
SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, STOKKODU, URETICIKODU
FROM TB_BANNER
WHERE KONUM = @KONUM
  AND BASLAMA_ZAMANI <= datetime('now', 'localtime')
  AND BITIS_ZAMANI >= datetime('now', 'localtime', 'start of day')
ORDER BY INCKEYNO
LIMIT 10 OFFSET MAX(COALESCE(@IPOS, 0), 0);
