-- Records a payment request of the client and returns its number in @ODEMENO: an order to be
-- paid first (the basket lines chosen by @TUMU, the note, shipping and delivery point, the
-- amount to pay) or a direct payment ("DIREK POS", amount 0: the user enters it on the payment
-- page). The payment site reads the request by that number. An unknown account records nothing
-- and returns 0, which opens no page.
-- params: @CARIKOD text, @PLASIYERMI text = 'H', @PLASIYERKODU text = '',
-- params: @TERMINALNO integer = 1, @TUMU bit = 0, @SIPARISNOT text = '',
-- params: @SEVKTIPI text = '', @SEVKFIRMA text = '', @GONDERENID text = '',
-- params: @NAKLIYE real = 0, @SUBEKODU text = '', @DEPOKODU text = '', @TUTAR real = 0,
-- params: @ODEMENO integer out
INSERT INTO tb_odemeistek (CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO, TUMU, SIPARIS_NOT,
                           SEVKTIPI, SEVKFIRMA, GONDEREN_ID, NAKLIYE, SUBE_KODU, DEPO_KODU,
                           TUTAR)
SELECT c.CARI_KOD, COALESCE(@PLASIYERMI, 'H'), COALESCE(@PLASIYERKODU, ''),
       COALESCE(@TERMINALNO, 1), COALESCE(@TUMU, 0), COALESCE(@SIPARISNOT, ''),
       COALESCE(@SEVKTIPI, ''), COALESCE(@SEVKFIRMA, ''), COALESCE(@GONDERENID, ''),
       COALESCE(@NAKLIYE, 0), COALESCE(@SUBEKODU, ''), COALESCE(@DEPOKODU, ''),
       ROUND(COALESCE(@TUTAR, 0), 2)
FROM tb_carisabit c WHERE c.CARI_KOD = @CARIKOD;
SELECT CASE WHEN changes() > 0 THEN last_insert_rowid() ELSE 0 END AS "@ODEMENO";
