-- The products behind ap_CariMarkaAnaliz: per brand and product the quantity sold.
-- params: @CARIKOD text, @STARTMONTH integer = 1, @ENDMONTH integer = 12
SELECT COALESCE(s.MARKA, '') AS MARKA, t.STOK_KODU, COALESCE(s.STOK_ADI, '') AS STOK_ADI,
       SUM(t.STHAR_GCMIK) AS MIKTAR
FROM TBLSIPATRA t
LEFT JOIN tb_stoksabit s ON s.STOK_KODU = t.STOK_KODU
WHERE t.STHAR_CARIKOD = @CARIKOD AND t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
  AND strftime('%Y', t.STHAR_TARIH) = strftime('%Y', 'now', 'localtime')
  AND CAST(strftime('%m', t.STHAR_TARIH) AS INTEGER) BETWEEN @STARTMONTH AND @ENDMONTH
GROUP BY COALESCE(s.MARKA, ''), t.STOK_KODU
ORDER BY MARKA, MIKTAR DESC, t.STOK_KODU;
