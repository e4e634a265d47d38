-- Puts the lines of an earlier order back into the basket of that order's account, one basket
-- line per order line (no merging with lines already there), written as the calling user
-- (@PLASIYERMI, @PLASIYERKODU, @TERMINALNO, kayit_id = @KAYITID) and ticked for ordering.
-- Quantities and line notes come from the order; prices do not: the basket prices the lines
-- anew (no extra discount, no special price). A code suffix beginning '_K' is cut off, as at
-- the transfer, so the line names the product itself. Lines without a positive quantity are
-- left out; an unknown order number adds nothing. Any state of the order may be copied.
-- params: @SIPNO integer, @PLASIYERMI text = 'H', @PLASIYERKODU text = '',
-- params: @TERMINALNO integer = 1, @KAYITID text = ''
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,
                      cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)
SELECT s.cari_kodu,
       CASE WHEN instr(upper(d.stok_kodu), '_K') > 1
            THEN substr(d.stok_kodu, 1, instr(upper(d.stok_kodu), '_K') - 1)
            ELSE d.stok_kodu END,
       d.miktar, COALESCE(@PLASIYERMI, 'H'), COALESCE(@PLASIYERKODU, ''),
       COALESCE(@TERMINALNO, 1), 0, COALESCE(@KAYITID, ''), COALESCE(d.sp_not, ''), 0, 1
FROM tb_siparis s
JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no
WHERE s.siparis_no = @SIPNO AND d.miktar > 0
ORDER BY d.inckeyno;
