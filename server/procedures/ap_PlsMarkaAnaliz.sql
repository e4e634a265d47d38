-- Sales per brand of the representative's accounts (NULL: every account) in the months
-- @STARTMONTH to @ENDMONTH of this year: the ERP customer-order lines at their net price.
-- params: @PLASIYERKODU text = NULL, @STARTMONTH integer = 1, @ENDMONTH integer = 12
SELECT COALESCE(s.MARKA, '') AS marka, ROUND(SUM(t.STHAR_GCMIK * t.STHAR_NF), 2) AS satis_tutari
FROM TBLSIPATRA t
JOIN tb_carisabit c ON c.CARI_KOD = t.STHAR_CARIKOD
LEFT JOIN tb_stoksabit s ON s.STOK_KODU = t.STOK_KODU
WHERE t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND strftime('%Y', t.STHAR_TARIH) = strftime('%Y', 'now', 'localtime')
  AND CAST(strftime('%m', t.STHAR_TARIH) AS INTEGER) BETWEEN @STARTMONTH AND @ENDMONTH
GROUP BY COALESCE(s.MARKA, '')
ORDER BY satis_tutari DESC, marka;
