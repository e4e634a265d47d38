// Settings, warehouses, branches, currencies, representatives and accounts of the demo.

#include "bulkinsert.h"
#include "democontext.h"
#include "demogenerator.h"
#include "demonames.h"
#include "demopictures.h"

#include "orvendo_version.h"

#include "server/src/passworddigest.h"
#include "server/src/sqlitehandle.h"

#include <QString>

namespace server::demo {

namespace {

// Turns a password into its stored form through passwordDigest, as a std::string for BulkInsert
// and SQL text.
std::string digest(const QString &password)
{
    return passwordDigest(password).toStdString();
}

// Pads values below 10, so 3 becomes "03"; 10 and above stay as they are.
std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

// The terminal number follows a fixed prefix, so an account's three terminals have different
// passwords; sifre1 to sifre3 hold their digests.
QString demoDealerPassword(int terminal)
{
    return QStringLiteral("bayi%1").arg(terminal);
}

// Shared by the five field representatives and BOLGE1; writeUsers digests it once.
QString demoRepresentativePassword()
{
    return QStringLiteral("plasiyer");
}

// Stored only for the MERKEZ user.
QString demoOfficePassword()
{
    return QStringLiteral("merkez");
}

// Only its digest is stored, as sifre4 of one account.
QString demoInitialPassword()
{
    return QStringLiteral("abc");
}

// Fixed settings and lookup rows go in as SQL text; the version and the picture go through a bound
// statement because the picture is binary.
void writeSettings(DemoContext &context)
{
    // The UPDATE has no WHERE, so it changes every row tb_ayarlar already holds and nothing on an
    // empty table. All branch rows share SUBE_KODU 0, as the settings do, and differ by DEPO_KODU
    // 1 to 3 from tb_depo.
    exec(context.order, R"(
UPDATE tb_ayarlar SET
    PRG_BASLIK = 'KESTRAVA OTOMOTİV B2B SİPARİŞ',
    PRG_BILGI = 'Destek hattı: 0212 555 00 00',
    WEBADRESI = 'https://www.kestrava.example',
    KATALOG_NAME = 'E-Katalog', ISKATALOG = 0, teccat_adres = '',
    IS_COKLUSUBE = 1, SUBE_KODU = 0, DEPO_KODU = 1, SUBE_ADI = 'MERKEZ DEPO',
    FATURA_KILIT = 1,
    FATURA_MESAJ = 'Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe ile görüşünüz.',
    TUM_KILIT = 1,
    TUM_MESAJ = 'Hesabınız tüm işlemlere kapatılmıştır. Lütfen satış temsilcinizi arayınız.',
    IS_SIPARISLIMIT = 1, SIPARIS_LIMITTUTAR = 250,
    SIPARIS_LIMITMESAJ = 'En az 250 TL tutarında sipariş verebilirsiniz.',
    IS_KARGOLIMIT = 1, KARGO_LIMITTUTAR = 1500,
    KARGO_LIMITMESAJ = '1.500 TL altındaki siparişlerde kargo ücreti alıcıya aittir. '
                       || 'Devam edilsin mi?',
    VADE_UYARI = 1, VADE_ALTLIMIT = 1000, VADE_GECMISGUN = 30,
    VADE_MESAJ = ' Lütfen ödemenizi yapınız.',
    ISBAKIYETAKIBI = 1, ISKALEMNOT = 1, COKLUCARI = 1, MUADIL_AYRIEKRAN = 0,
    DOVIZ_ISVISIBLE = 1, SANALPOS_ISACTIVE = 1, SANALPOS_EXTERNAL = 1,
    SANALPOS_WEB_ADRESYENI = 'https://odeme.kestrava.example/',
    IADE_AKTIF = 1, IADEURL = 'https://iade.kestrava.example/',
    ISKATALOG = 1, KATALOG_NAME = 'E-Katalog', teccat_adres = 'https://katalog.kestrava.example/',
    VTSUNUCU_ADRES = 'erp.kestrava.example', VTSUNUCU_USER = 'b2b', vtsunucu_dbase = 'KESTRAVA',
    SERINO = 'A', YAZIHIZI = 100, KMPISKONTOSU = 'KMP %', CEPISKNAME = 'CEP %',
    HDOKUM_ISPASSWORD = 0, ISIRSALIYE = 1, ISSEPETSORGU = 1, ISPRINTCHECK = 1,
    ISMINSIPARIS = 1, ISPLSCHANGE = 1, YASLANDIRMA = 1, IRSALIYE_OZELDIZAYN = 0,
    ISSIPARISBAKIYE = 1, WEBOEM = 0, BANNER_SURE = 6, BANNER_TEKRAR = 10, YAZI_TEKRAR = 3,
    PROJE_KODU = 'B2B', IS_PROJE = 0, AKTARIM_TIPI = 'S', DEK_SERINO = 'B', IS_AKTARIM = 1,
    MUADILVARYOK = 1, EKRAN_KARARTMA = 1, PUAN_AKTIF = 1, PUAN_URUN = 1,
    MUADILCOKLUEKLEME = 1, SIPARIS_DEGISIM = 1, SIPARIS_ISKONTODEGISTIREMESIN = 1,
    SERIOTOGELSIN = 'E', MUHASEBEONAY = 'E', YASLANDIRMACIKSIN = 'E', MUSTERIISIM = 'E',
    YURUYENYAZI = 'E', ALTBANNER = 'E', FIYATSEKMESI = 'E', MUADILGELSIN = 'E',
    SIPARIS_UYARISI = 'E', USTBANNER = 'E';

INSERT INTO tb_depo (DEPO_KODU, DEPO_ADI, SIRA) VALUES
    (1, 'MERKEZ', 1), (2, 'İSTANBUL', 2), (3, 'ANKARA', 3);
INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES
    (0, 1, 'MERKEZ DEPO'), (0, 2, 'İSTANBUL ŞUBE'), (0, 3, 'ANKARA ŞUBE');
INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES (1, 'USD', 32.45), (2, 'EUR', 35.10);
INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF)
    VALUES ('SANALPOS2', 'https://odeme.kestrava.example/', 0);
)");

    // The version the client checks at start: the program's own, in its four-number form; and
    // the announcement picture of the payment page.
    Statement row(context.order,
                  QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = ?1, POS_IMAGE = ?2"));
    // The four build version macros joined by dots.
    row.bind(1, QStringLiteral("%1.%2.%3.%4")
                    .arg(ORVENDO_VERSION_MAJOR)
                    .arg(ORVENDO_VERSION_MINOR)
                    .arg(ORVENDO_VERSION_PATCH)
                    .arg(ORVENDO_VERSION_TWEAK));
    // The picture bytes are bound as a parameter instead of being spliced into SQL text.
    row.bind(2, demoPosAnnouncement());
    // Runs the statement once; like the UPDATE above it has no WHERE.
    row.step();
}

// Representatives come first because each account takes its code from context.representatives.
// Every name, phone and pick draws from the shared context.random, so adding or removing a draw
// shifts all later values, while the same seed still repeats the same data.
void writeUsers(DemoContext &context)
{
    DemoRandom &random = context.random;
    // Digested once and reused for all six representative rows.
    const std::string repPassword = digest(demoRepresentativePassword());

    // Field representatives PLS01..PLS05 (codes 01..05), a regional manager serving 01 and 02,
    // and the office user MERKEZ (user type 2) who may serve every account.
    BulkInsert representative(context.order, "tb_plasiyer",
                              {"plasiyer_giris_kodu", "PLASIYER_KODU", "PLASIYER_ACIKLAMA", "sifre",
                               "KULLANICI_TIPI", "NETSISADI", "ISK_ISACTIVE", "ISKKISIT_ISACTIVE",
                               "SIPARIS_MESSAGE", "POS_MESSAGE", "ISOZELFIYAT", "IADEYETKI",
                               "CEPTEL", "EMAIL"});
    // The codes each login may serve: one row for each field representative's own code, two for
    // BOLGE1, none for MERKEZ.
    BulkInsert restriction(context.order, "tb_plasiyerkisit",
                           {"plasiyer_giris_kodu", "PLASIYER_KODU"});
    // n from 1 to 5 gives codes 01 to 05 and logins PLS01 to PLS05.
    for (int n = 1; n <= 5; ++n) {
        const std::string code = twoDigits(n);
        const std::string login = "PLS" + code;
        // Two draws per representative, before any account is drawn.
        const std::string name = random.pick(firstNames()) + " " + random.pick(surnames());
        // User type 1, both discount flags on, messages and special prices off, return right "P";
        // phone and e-mail end in the code.
        representative.text(login)
            .text(code)
            .text(name)
            .text(repPassword)
            .integer(1)
            .text("NETSIS")
            .integer(1)
            .integer(1)
            .integer(0)
            .integer(0)
            .integer(0)
            .text("P")
            .text("0532 555 10 " + code)
            .text("pls" + code + "@kestrava.example")
            .row();
        restriction.text(login).text(code).row();
        // Accounts are spread over these codes in this order.
        context.representatives.push_back(code);
    }
    // Shares code 01 with PLS01 but has the discount restriction off and special prices on.
    representative.text("BOLGE1")
        .text("01")
        .text("BÖLGE MÜDÜRÜ " + random.pick(surnames()))
        .text(repPassword)
        .integer(1)
        .text("NETSIS")
        .integer(1)
        .integer(0)
        .integer(0)
        .integer(0)
        .integer(1)
        .text("P")
        .text("0532 555 20 00")
        .text("bolge1@kestrava.example")
        .row();
    restriction.text("BOLGE1").text("01").row();
    restriction.text("BOLGE1").text("02").row();
    // Code 00 and user type 2, with its own password, discount restriction off, messages and
    // special prices on and return right "Y".
    representative.text("MERKEZ")
        .text("00")
        .text("MERKEZ SATIŞ DESTEK")
        .text(digest(demoOfficePassword()))
        .integer(2)
        .text("NETSIS")
        .integer(1)
        .integer(0)
        .integer(1)
        .integer(1)
        .integer(1)
        .text("Y")
        .text("0212 555 00 00")
        .text("destek@kestrava.example")
        .row();

    // Accounts: codes 120.<plate>.<nnn>; terminals 1 to 3 with the demo passwords.
    BulkInsert account(context.order, "tb_carisabit",
                       {"CARI_KOD",
                        "CARI_ISIM",
                        "ADRES1",
                        "IL",
                        "ILCE",
                        "TEL1",
                        "EMAIL",
                        "VERGI_DAIRESI",
                        "VERGI_NO",
                        "CARI_DURUMU",
                        "AYNICARI",
                        "IS_KARGOLIMIT",
                        "KOSUL_KODU",
                        "PLASIYER_KODU",
                        "CARICARPAN",
                        "VADE",
                        "CARI_ISK1",
                        "CARI_ISK2",
                        "CARI_ISK3",
                        "CARI_ISK7",
                        "IADEYETKI",
                        "sifre1",
                        "sifre2",
                        "sifre3",
                        "kl_sizin_fiyatiniz",
                        "kl_carpan"});
    // Each account is mirrored here with the same code, name, address, tax number, representative
    // and condition.
    BulkInsert erpAccount(context.erp, "TBLCASABIT",
                          {"CARI_KOD", "CARI_ISIM", "CARI_ADRES", "CARI_IL", "CARI_ILCE",
                           "CARI_TEL", "VERGI_DAIRESI", "VERGI_NUMARASI", "PLASIYER_KODU",
                           "KOSULKODU"});
    // Conditions cycle by k % 4: account 0 K1, 1 K2, 2 K3, 3 empty, 4 K1 again.
    const std::vector<std::string> conditions = {"K1", "K2", "K3", ""};
    // CARI_ISK1 also cycles by k % 4 (0, 5, 10, 10); general2 and extra are picked at random.
    const std::vector<int> general1 = {0, 5, 10, 10};
    const std::vector<int> general2 = {0, 0, 2, 3};
    const std::vector<int> extra = {0, 0, 2};
    // Counts accounts per plate for the sequence part of the code.
    std::map<std::string, int> perCity;
    const int accountCount = 60;
    // Cities cycle by k, so account k goes to city k modulo the city count.
    for (int k = 0; k < accountCount; ++k) {
        const City &city = cities()[size_t(k) % cities().size()];
        const int sequence = ++perCity[city.plate];
        DemoAccount a;
        // The sequence is padded to three digits below 100: 1 gives 001 and 12 gives 012.
        a.code =
            "120." + city.plate + "." + (sequence < 10 ? "00" : "0") + std::to_string(sequence);
        // An empty form adds no suffix to the name.
        const std::string form = random.pick(companyForms());
        a.name = random.pick(surnames()) + " " + random.pick(tradeWords()) +
                 (form.empty() ? "" : " " + form);
        a.city = city.name;
        a.district = random.pick(city.districts);
        a.address = random.pick(streets()) + " NO:" + std::to_string(random.range(1, 250));
        // Area code 212 to 488, then three random groups.
        a.phone = "0" + std::to_string(random.range(212, 488)) + " " +
                  std::to_string(random.range(200, 999)) + " " +
                  std::to_string(random.range(10, 99)) + " " + std::to_string(random.range(10, 99));
        // Cycles over the codes: with five of them, account 0 gets 01 and account 6 gets 02.
        a.representative = context.representatives[size_t(k) % context.representatives.size()];
        a.condition = conditions[size_t(k) % conditions.size()];
        // The override comes after the name draws, so those draws still happen and later values do
        // not shift.
        if (k == 0)
            a.name = "ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ.";
        if (k == 1)
            a.name = "ŞAHİN OTO YEDEK PARÇA ANKARA ŞUBESİ";
        // CARI_DURUMU is "B" for account 2, "C" for account 3 and empty for the rest.
        const std::string status = k == 2 ? "B" : k == 3 ? "C" : "";
        // AYNICARI groups: accounts 0 and 1 share G001, accounts 12 and 24 share G002.
        const std::string group = k <= 1 ? "G001" : (k == 12 || k == 24) ? "G002" : "";
        // next() % 8999999999 lies in 0 to 8999999998, so the number always has ten digits,
        // 1000000000 to 9999999998.
        const std::string taxNumber =
            std::to_string(1000000000LL + std::int64_t(random.next() % 8999999999ULL));
        // IS_KARGOLIMIT for every third account, IADEYETKI "Y" for every fifth and
        // kl_sizin_fiyatiniz for every fourth; each terminal column holds the digest of that
        // terminal's own password.
        account.text(a.code)
            .text(a.name)
            .text(a.address)
            .text(a.city)
            .text(a.district)
            .text(a.phone)
            .text("muhasebe" + std::to_string(k + 1) + "@bayi.example")
            .text(a.district + " V.D.")
            .text(taxNumber)
            .text(status)
            .text(group)
            .integer(k % 3 == 0 ? 1 : 0)
            .text(a.condition)
            .text(a.representative)
            .real(1.25)
            .integer(random.pick(std::vector<int>{30, 45, 60, 90}))
            .real(general1[size_t(k) % general1.size()])
            .real(random.pick(general2))
            .real(0)
            .real(random.pick(extra))
            .text(k % 5 == 0 ? "Y" : "")
            .text(digest(demoDealerPassword(1)))
            .text(digest(demoDealerPassword(2)))
            .text(digest(demoDealerPassword(3)))
            .integer(k % 4 == 0 ? 1 : 0)
            .real(1.30)
            .row();
        // Only tb_carisabit gets the contact, discount and password columns; the ERP row carries
        // the identity and trade codes.
        erpAccount.text(a.code)
            .text(a.name)
            .text(a.address)
            .text(a.city)
            .text(a.district)
            .text(a.phone)
            .text(a.district + " V.D.")
            .text(taxNumber)
            .text(a.representative)
            .text(a.condition)
            .row();
        // Pushed after both rows; other writers pick accounts by index, so this order decides
        // which account each fixed order or basket uses.
        context.accounts.push_back(a);
    }

    // Accounts that show the refusals of the login (see ap_LoginKontrol): login switched off,
    // main machine out of reach, no representative and no ERP account. Terminal 4 of 120.34.002
    // has the initial password, so its login asks for a new one.
    BulkInsert refusal(context.order, "tb_carisabit",
                       {"CARI_KOD", "CARI_ISIM", "IL", "ILCE", "PLASIYER_KODU", "GIRIS_AKTIF",
                        "sifre1"});
    // The name of the first city in cities().
    const std::string istanbul = cities().front().name;
    // These rows are neither pushed to context.accounts nor mirrored to TBLCASABIT, so no other
    // generated data refers to them; all three use the terminal 1 password.
    refusal.text("120.34.901").text("GİRİŞİ KAPALI DENEME HESABI").text(istanbul)
        .text("KADIKÖY").text("01").integer(0).text(digest(demoDealerPassword(1))).row();
    // GIRIS_AKTIF 2, where the first refusal row has 0.
    refusal.text("120.34.902").text("UZAK MERKEZ DENEME HESABI").text(istanbul)
        .text("KADIKÖY").text("01").integer(2).text(digest(demoDealerPassword(1))).row();
    // Empty representative code with GIRIS_AKTIF 1.
    refusal.text("120.34.903").text("TANIMSIZ DENEME HESABI").text(istanbul)
        .text("KADIKÖY").text("").integer(1).text(digest(demoDealerPassword(1))).row();
    // The digest is spliced into the SQL text; 120.34.002 must already exist from the loop above,
    // otherwise the UPDATE matches no row.
    exec(context.order, "UPDATE tb_carisabit SET sifre4 = '" + digest(demoInitialPassword())
                            + "' WHERE CARI_KOD = '120.34.002';");

    // A few terminals with rights of their own.
    exec(context.order, R"(
INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO, SIPARIS_GECME, ARAMA_YAPSIN, MIKTAR_GOSTERME)
SELECT CARI_KOD, 3, 0, 1, 1 FROM tb_carisabit WHERE CARI_KOD IN
    (SELECT CARI_KOD FROM tb_carisabit ORDER BY CARI_KOD LIMIT 5 OFFSET 4);
INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO, ARAMA_YAPSIN, POS_KULLANIM)
SELECT CARI_KOD, 2, 0, 0 FROM tb_carisabit WHERE CARI_KOD IN
    (SELECT CARI_KOD FROM tb_carisabit ORDER BY CARI_KOD LIMIT 3 OFFSET 10);
)");
}

} // namespace server::demo
