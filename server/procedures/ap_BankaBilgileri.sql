-- The distributor's bank accounts in their order; closed ones (AKTIF 0) are left out.
SELECT banka_adi, subesi, hesap_no, iban_no, aciklama
FROM TB_BANKAHESAPLARI
WHERE AKTIF = 1
ORDER BY SIRA, INCKEYNO;
