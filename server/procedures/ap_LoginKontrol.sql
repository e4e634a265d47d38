-- Whether a login may go ahead, with the user's kind and the rights that travel with the login.
-- A dealer logs in with the account code and the password of his terminal (sifre1..sifre12 of
-- tb_carisabit), a representative with his login code and the password of tb_plasiyer. @PASS is
-- the stored form of the typed password (upper-case hex MD5), compared exactly.
-- No row: the code is unknown, the terminal is not 1 to 12, or it has no password.
-- SONUC, checked in this order: 7 wrong password; 6 the code may not log in (GIRIS_AKTIF = 0);
-- 3 the main machine of the account cannot be reached (GIRIS_AKTIF = 2); 2 a definition is
-- missing (a dealer account without representative or without ERP account, a representative
-- login without representative code); 0 the login may go ahead.
-- The ERP login of a representative (NETSISADI, NETSISFIFRE) goes out only with SONUC 0: a
-- wrong password learns nothing of it.
-- PLSKISIT is the restriction line of the representative's account lookup, built from
-- tb_plasiyerkisit with every code quoted; empty when the login may serve every account.
-- @ISKONTROL marks a check outside a login; the answer is the same.
-- params: @GIRISKODU text, @PASS text, @TERMINALNO integer = 1, @ISPLASIYER bit = 0,
-- params: @ISKONTROL bit = 0

SELECT r.SONUC,
       r.CARIDURUM, r.PLSKODU, r.IS_KARGOLIMIT, r.BYEDEK, r.FYEDEK, r.SYEDEK, r.IADEYETKI,
       CASE WHEN r.SONUC = 0 THEN r.NETSISADI ELSE '' END AS NETSISADI,
       CASE WHEN r.SONUC = 0 THEN r.NETSISFIFRE ELSE '' END AS NETSISFIFRE,
       r.KULLANICITIPI, r.PLSKISIT, r.ISK_ISACTIVE,
       r.ISKKISIT_ISACTIVE, r.SIPARIS_MESSAGE, r.POS_MESSAGE, r.ISOZELFIYAT
FROM (
SELECT CASE WHEN u.SIFRE <> COALESCE(@PASS, '') THEN 7
            WHEN u.GIRIS_AKTIF = 0 THEN 6
            WHEN u.GIRIS_AKTIF = 2 THEN 3
            WHEN u.TANIMLI = 0 THEN 2
            ELSE 0 END AS SONUC,
       u.*
FROM (
    SELECT CASE @TERMINALNO WHEN 1 THEN c.sifre1 WHEN 2 THEN c.sifre2 WHEN 3 THEN c.sifre3
                            WHEN 4 THEN c.sifre4 WHEN 5 THEN c.sifre5 WHEN 6 THEN c.sifre6
                            WHEN 7 THEN c.sifre7 WHEN 8 THEN c.sifre8 WHEN 9 THEN c.sifre9
                            WHEN 10 THEN c.sifre10 WHEN 11 THEN c.sifre11
                            WHEN 12 THEN c.sifre12 END AS SIFRE,
           c.GIRIS_AKTIF,
           CASE WHEN COALESCE(c.PLASIYER_KODU, '') = '' THEN 0
                WHEN NOT EXISTS (SELECT 1 FROM TBLCASABIT e WHERE e.CARI_KOD = c.CARI_KOD) THEN 0
                ELSE 1 END AS TANIMLI,
           COALESCE(c.CARI_DURUMU, '') AS CARIDURUM, COALESCE(c.PLASIYER_KODU, '') AS PLSKODU,
           c.IS_KARGOLIMIT, c.BYEDEK, c.FYEDEK, COALESCE(c.SYEDEK, '') AS SYEDEK,
           COALESCE(c.IADEYETKI, '') AS IADEYETKI,
           '' AS NETSISADI, '' AS NETSISFIFRE, 0 AS KULLANICITIPI, '' AS PLSKISIT,
           0 AS ISK_ISACTIVE, 0 AS ISKKISIT_ISACTIVE, 0 AS SIPARIS_MESSAGE, 0 AS POS_MESSAGE,
           0 AS ISOZELFIYAT
    FROM tb_carisabit c
    WHERE @ISPLASIYER = 0 AND c.CARI_KOD = @GIRISKODU
    UNION ALL
    SELECT p.sifre, p.GIRIS_AKTIF,
           CASE WHEN COALESCE(p.PLASIYER_KODU, '') = '' THEN 0 ELSE 1 END,
           '', COALESCE(p.PLASIYER_KODU, ''), 0, p.BYEDEK, p.FYEDEK, COALESCE(p.SYEDEK, ''),
           COALESCE(p.IADEYETKI, ''), COALESCE(p.NETSISADI, ''), COALESCE(p.NETSISFIFRE, ''),
           p.KULLANICI_TIPI,
           COALESCE((SELECT ' and PLASIYER_KODU in ('
                            || group_concat(quote(k.PLASIYER_KODU), ',') || ')'
                     FROM tb_plasiyerkisit k
                     WHERE k.plasiyer_giris_kodu = p.plasiyer_giris_kodu), ''),
           p.ISK_ISACTIVE, p.ISKKISIT_ISACTIVE, p.SIPARIS_MESSAGE, p.POS_MESSAGE, p.ISOZELFIYAT
    FROM tb_plasiyer p
    WHERE @ISPLASIYER <> 0 AND p.plasiyer_giris_kodu = @GIRISKODU
) u
WHERE COALESCE(u.SIFRE, '') <> ''
) r;
