-- Whether an order of the account must be paid online before it is recorded, and the amount to
-- pay: the basket total and, when the order carries the shipping cost (@NAKLIYE not 0), the
-- freight of tb_ayarlar. Accounts flagged ONCE_ODEME pay first; an unknown account does not.
-- params: @CARIKOD text, @TUTAR real = 0, @NAKLIYE real = 0
SELECT CAST(COALESCE((SELECT ONCE_ODEME FROM tb_carisabit WHERE CARI_KOD = @CARIKOD), 0) <> 0
            AS INTEGER) AS ODEME,
       ROUND(COALESCE(@TUTAR, 0)
             + CASE WHEN COALESCE(@NAKLIYE, 0) <> 0
                    THEN COALESCE((SELECT NAKLIYE_UCRETI FROM tb_ayarlar LIMIT 1), 0)
                    ELSE 0 END, 2) AS TUTAR;
