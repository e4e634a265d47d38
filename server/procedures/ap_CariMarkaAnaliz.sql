-- The account's sales per brand in the months @STARTMONTH to @ENDMONTH of this year: the ERP
-- customer-order lines at their net price; the largest first.
-- params: @CARIKOD text, @STARTMONTH integer = 1, @ENDMONTH integer = 12
SELECT COALESCE(s.MARKA, '') AS marka, ROUND(SUM(t.STHAR_GCMIK * t.STHAR_NF), 2) AS satis_tutari
FROM TBLSIPATRA t
LEFT JOIN tb_stoksabit s ON s.STOK_KODU = t.STOK_KODU
WHERE t.STHAR_CARIKOD = @CARIKOD AND t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
  AND strftime('%Y', t.STHAR_TARIH) = strftime('%Y', 'now', 'localtime')
  AND CAST(strftime('%m', t.STHAR_TARIH) AS INTEGER) BETWEEN @STARTMONTH AND @ENDMONTH
GROUP BY COALESCE(s.MARKA, '')
ORDER BY satis_tutari DESC, marka;
