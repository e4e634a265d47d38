-- The supplier-stock note of a product that the supplier has in stock (TEDARIKCI_STOK 1); no
-- row otherwise. Representatives read the supplier's own note with its quantities; dealers a
-- general sentence.
-- params: @STOKKODU text, @PLASIYERMI bit
SELECT CASE WHEN @PLASIYERMI = 1 AND COALESCE(TEDARIKCI_ACIKLAMA, '') <> ''
            THEN TEDARIKCI_ACIKLAMA
            ELSE 'Ürün tedarikçi deposunda mevcuttur; siparişiniz tedarikçiden getirtilir.'
       END AS ACIKLAMA
FROM tb_stoksabit
WHERE STOK_KODU = TRIM(@STOKKODU) AND TEDARIKCI_STOK = 1;
