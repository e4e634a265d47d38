-- The e-document of an invoice number (TB_EBELGE): its type and identifier; no row when it has
-- none.
-- params: @BELGENO text
SELECT TIP, UUID FROM TB_EBELGE WHERE BELGE_NO = @BELGENO ORDER BY CARI_KOD LIMIT 1;
