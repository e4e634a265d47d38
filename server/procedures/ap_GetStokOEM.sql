-- The OEM numbers of a product, one row each. The client may send the code with its Turkish
-- letters mapped to Latin-1 look-alikes, so codes are compared folded.
-- params: @STOKKODU text
SELECT OEM_NO AS BILGI FROM tb_stokoem
WHERE af_EngChange(STOK_KODU) = af_EngChange(TRIM(@STOKKODU))
ORDER BY OEM_NO;
