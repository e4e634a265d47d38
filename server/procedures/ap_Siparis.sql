-- The orders of an account for its order lists, newest first: with @ONAY 'E' the orders
-- transferred into the ERP, with 'H' those not transferred yet (waiting, and failed transfers
-- 'X', which are still waiting from the customer's side). Deleted orders ('S') are never listed.
-- params: @CARIKOD text, @ONAY text = 'H'
SELECT s.siparis_no, s.tarih, s.genel_toplam, s.siparis_not, s.entegre_no, s.onaylayan,
       s.aktaran AS AKTARAN, s.onay_tarih, s.siparis_yanit
FROM tb_siparis s
WHERE s.cari_kodu = @CARIKOD
  AND (CASE WHEN @ONAY = 'E' THEN s.onaylanmis = 'E' ELSE s.onaylanmis IN ('H', 'X') END)
ORDER BY s.kayit_tarih DESC, s.siparis_no DESC;
