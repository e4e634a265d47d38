-- The programs of the build @COMPANY (NULL: every build) heard of today,
-- of the representative's accounts (NULL: every account): address, terminal, version, searches,
-- active minutes, start and the time since (PERIOD, hh:mm).
-- params: @PLASIYERKODU text = NULL, @COMPANY text = NULL
SELECT o.CARI_KOD AS cari_kod, COALESCE(c.CARI_ISIM, '') AS cari_isim, o.UIP, o.UTERM,
       o.UVERSIYON, o.SORGU_SAYISI, o.AKTIF_SURE, o.UTIME,
       printf('%02d:%02d', (strftime('%s', 'now', 'localtime') - strftime('%s', o.UTIME)) / 3600,
              ((strftime('%s', 'now', 'localtime') - strftime('%s', o.UTIME)) / 60) % 60) AS PERIOD
FROM tb_cevrimici o
LEFT JOIN tb_carisabit c ON c.CARI_KOD = o.CARI_KOD
WHERE o.SON_ZAMAN >= date('now', 'localtime')
  AND (@COMPANY IS NULL OR o.UCOMPANY = @COMPANY)
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
ORDER BY o.UTIME, o.CARI_KOD;
