-- The open balance decisions ('A') of every account, oldest first: the account's name, the
-- product's name, the order number, the open quantity, the decision and its note.
SELECT b.inc_key_no, b.cari_kod, COALESCE(c.CARI_ISIM, '') AS cari_isim, b.islem_tarih,
       b.stok_kodu, COALESCE(s.STOK_ADI, '') AS stok_adi, b.siparis_no, b.kalan_miktar, b.islem,
       b.ACIKLAMA
FROM tb_siparisbakiyeislem b
LEFT JOIN tb_carisabit c ON c.CARI_KOD = b.cari_kod
LEFT JOIN tb_stoksabit s ON s.STOK_KODU = b.stok_kodu
WHERE b.durum = 'A'
ORDER BY b.islem_tarih, b.inc_key_no;
