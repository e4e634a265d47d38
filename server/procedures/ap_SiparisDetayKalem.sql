-- The lines of one order for the order detail window, in the order they were written: the
-- product's name, brand, maker code, shelf and carton size (a code with a '_K' suffix is named
-- after the product it stands for), the net amount and the stock of the line's warehouse.
-- params: @siparis_no integer
SELECT d.inckeyno, ROW_NUMBER() OVER (ORDER BY d.inckeyno) AS SIRA, d.stok_kodu,
       COALESCE(p.STOK_ADI, '') AS stok_adi, d.sp_not, COALESCE(p.MARKA, '') AS marka,
       COALESCE(p.URETICI_KODU, '') AS URETICI_KODU, COALESCE(p.RAF_KODU, '') AS RAF_KODU,
       d.brutfiyat, d.miktar, d.genel_isk1, d.genel_isk2, d.genel_isk3,
       d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6, d.netfiyat,
       ROUND(d.netfiyat * d.miktar, 2) AS nettoplam,
       COALESCE(b.BAKIYE, 0) AS stok_bakiye, COALESCE(p.BR1_PAYDA, 1) AS br1_payda,
       COALESCE(s.DEPO_KODU, 1) AS DEPO_KODU, d.kdv_orani AS KDV_ORANI
FROM tb_siparisdetay d
LEFT JOIN tb_siparis s ON s.siparis_no = d.siparis_no
LEFT JOIN tb_stoksabit p
    ON p.STOK_KODU = CASE WHEN instr(upper(d.stok_kodu), '_K') > 1
                          THEN substr(d.stok_kodu, 1, instr(upper(d.stok_kodu), '_K') - 1)
                          ELSE d.stok_kodu END
LEFT JOIN tb_stokdepo b ON b.STOK_KODU = p.STOK_KODU AND b.DEPO_KODU = COALESCE(s.DEPO_KODU, 1)
WHERE d.siparis_no = @siparis_no
ORDER BY d.inckeyno;
