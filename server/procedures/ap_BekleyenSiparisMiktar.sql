-- How much of a product an account has on order and not yet received, for the question asked
-- before the product is ordered again. Two sources, added up:
-- - orders of the order database not yet in the ERP: the account's orders (tb_siparis.cari_kodu)
--   that are neither transferred (onaylanmis 'E' or entegre 'E') nor deleted ('S'), so waiting
--   ('H') and failed transfers ('X'); their lines of the product, a code with a '_K' suffix
--   counting as the product;
-- - open ERP customer orders: lines of TBLSIPATRA for the account (STHAR_CARIKOD) and product
--   that are customer orders (STHAR_FTIRSIP '6'), outgoing (STHAR_GCKOD 'C') and open
--   (STHAR_HTUR 'H'), each with what is still to deliver, ordered less delivered
--   (STHAR_GCMIK - FIRMA_DOVTUT) when that is above 0. A transferred order is counted here only.
-- One row: MIKTAR (the total, first column), BEKLEYEN (order database), ACIK (ERP).
-- params: @STOKKODU text, @CARIKODU text
SELECT b.MIKTAR + a.MIKTAR AS MIKTAR, b.MIKTAR AS BEKLEYEN, a.MIKTAR AS ACIK
FROM (SELECT COALESCE(SUM(d.miktar), 0) AS MIKTAR
      FROM tb_siparis s
      JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no
      WHERE s.cari_kodu = @CARIKODU
        AND s.onaylanmis NOT IN ('E', 'S') AND s.entegre <> 'E'
        AND (d.stok_kodu = @STOKKODU
             OR substr(d.stok_kodu, 1, length(@STOKKODU) + 2)
                = (@STOKKODU || '_K') COLLATE NOCASE))
     AS b,
     (SELECT COALESCE(SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT), 0) AS MIKTAR
      FROM TBLSIPATRA t
      WHERE t.STOK_KODU = @STOKKODU AND t.STHAR_GCKOD = 'C' AND t.STHAR_FTIRSIP = '6'
        AND t.STHAR_HTUR = 'H' AND t.STHAR_CARIKOD = @CARIKODU
        AND t.STHAR_GCMIK > t.FIRMA_DOVTUT)
     AS a;
