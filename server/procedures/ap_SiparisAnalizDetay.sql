-- The lines of the orders ap_SiparisAnaliz lists, by order: product, quantity, the first
-- warehouse's stock status, the six line discounts, who entered and who sent the line, net unit
-- price, net amount and the amount with VAT.
-- params: @PLASIYERKODU text = NULL, @BASLANGIC datetime, @BITIS datetime
SELECT d.siparis_no, d.stok_kodu, COALESCE(l.stok_adi, '') AS stok_adi, s.cari_kodu AS CARI_KODU,
       d.miktar, COALESCE(l.stok_durum, '5YOK') AS STOK_DURUM, d.isk1 AS ISK1, d.isk2 AS ISK2,
       d.isk3 AS ISK3, d.isk4 AS ISK4, d.isk5 AS ISK5, d.isk6 AS ISK6, d.kayit_id AS KAYIT_ID,
       d.gonderen_id AS GONDEREN_ID, d.netfiyat AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2) AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar
FROM tb_siparis s
JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no
LEFT JOIN tb_carisabit c ON c.CARI_KOD = s.cari_kodu
LEFT JOIN VW_LISTE l ON l.stok_kodu = d.stok_kodu
WHERE s.onaylanmis <> 'S'
  AND s.tarih >= date(@BASLANGIC) AND s.tarih < date(@BITIS, '+1 day')
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
ORDER BY s.tarih DESC, s.siparis_no DESC, d.inckeyno;
