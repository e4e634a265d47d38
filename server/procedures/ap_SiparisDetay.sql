-- The lines of the orders that ap_Siparis lists for the same account and state, with the
-- product's name and manufacturer code, the net unit price and the net amount without and with
-- VAT. A code with a '_K' suffix is named after the product it stands for.
-- params: @CARIKOD text, @ONAY text = 'H'
SELECT d.siparis_no, d.stok_kodu, COALESCE(p.STOK_ADI, '') AS stok_adi,
       COALESCE(p.URETICI_KODU, '') AS URETICI_KODU, d.miktar, d.netfiyat AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2) AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100), 2) AS kdvnettutar,
       d.kayit_id AS KAYIT_ID, d.gonderen_id AS GONDEREN_ID
FROM tb_siparis s
JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no
LEFT JOIN tb_stoksabit p
    ON p.STOK_KODU = CASE WHEN instr(upper(d.stok_kodu), '_K') > 1
                          THEN substr(d.stok_kodu, 1, instr(upper(d.stok_kodu), '_K') - 1)
                          ELSE d.stok_kodu END
WHERE s.cari_kodu = @CARIKOD
  AND (CASE WHEN @ONAY = 'E' THEN s.onaylanmis = 'E' ELSE s.onaylanmis IN ('H', 'X') END)
ORDER BY d.siparis_no, d.inckeyno;
