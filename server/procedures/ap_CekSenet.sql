-- The account's cheques and notes still pending (DURUM 'B'), endorsed ones with the date and
-- the party they were endorsed to, by due date.
-- params: @CARIKOD text
SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM,
       SERINO
FROM TB_CEKSENET
WHERE CARI_KOD = @CARIKOD AND DURUM = 'B'
ORDER BY VADETARIH, INCKEYNO;
