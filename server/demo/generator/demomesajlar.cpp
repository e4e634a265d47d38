// The distributor's messages in the demo: banners of the search page (twelve on the left, one of
// them over since yesterday, three on the right), footer pictures, a login message and a
// picture message, the scrolling line, the representatives' contact cards and notices.

#include "bulkinsert.h"
#include "democontext.h"
#include "demopictures.h"

#include <QString>

namespace server::demo {

namespace {

// One entry feeds either a banner row or a footer row: the four strings go to the drawn picture
// text, ARAMATEXT, MARKA and LINK, and a non-empty link turns the row into a 'W' one.
struct DemoBanner
{
    const char *text;   // drawn on the picture (pixel font: A-Z, 0-9, '-', '.', '/')
    const char *search; // ARAMATEXT; empty with a link
    const char *brand;  // MARKA
    const char *link;   // LINK of a 'W' banner
};

// Written in this order with picture kinds 0 to 11. The loop gives only the final entry an end one
// day back instead of sixty ahead, so "GECEN HAFTA" must stay last. Brand names are spelled as in
// brands(), so MARKA matches the catalogue text exactly.
const DemoBanner leftBanners[] = {
    {"FREN BALATASI", "FREN BALATASI", "BOSCH", ""},
    {"YAG FILTRESI", "YAĞ FİLTRESİ", "MANN", ""},
    {"AMORTISOR", "AMORTİSÖR", "SACHS", ""},
    {"TRIGER SETI", "TRİGER SETİ", "GATES", ""},
    {"KATALOG 2026", "", "", "https://katalog.kestrava.example/2026"},
    {"HAVA FILTRESI", "HAVA FİLTRESİ", "MAHLE", ""},
    {"DEBRIYAJ SETI", "DEBRİYAJ SETİ", "VALEO", ""},
    {"ROT BASI", "ROT BAŞI", "TRW", ""},
    {"SU POMPASI", "SU POMPASI", "SKF", ""},
    {"FREN DISKI", "FREN DİSKİ", "", ""},
    {"KAMPANYA", "", "", "https://www.kestrava.example/kampanya"},
    {"GECEN HAFTA", "FREN", "", ""}, // ended yesterday: not shown
};

// Picture kinds 12 to 14 follow on from the left list; the first entry has a link and so no search
// text or brand.
const DemoBanner rightBanners[] = {
    {"YENI URUNLER", "", "", "https://www.kestrava.example/yeni"},
    {"POLEN FILTRESI", "POLEN FİLTRESİ", "BOSCH", ""},
    {"MOTOR TAKOZU", "MOTOR TAKOZU", "FEBİ", ""},
};

// Drawn as 1400 by 54 pictures with kinds 15 to 17, continuing the counter after the right
// banners; the first is a link footer, the other two search by text and brand.
const DemoBanner footers[] = {
    {"HER SIPARISTE UCRETSIZ KARGO - 1500 TL VE UZERI", "", "",
     "https://www.kestrava.example/kargo"},
    {"BOSCH FREN GRUBU - YENI FIYATLAR", "FREN", "BOSCH", ""},
    {"MANN FILTRE KAMPANYASI", "FİLTRE", "MANN", ""},
};

// Stored with SIRA 1, 2 and 3 in this order, each with SURE 25 and KIME "T".
const char *const scrollingTexts[] = {
    "Yeni fiyat listemiz 1 Ocak'tan itibaren geçerlidir. Siparişlerinizi 17:00'ye kadar "
    "verirseniz aynı gün kargoya teslim edilir.",
    "BOSCH fren grubunda sezon kampanyası: balata ve disklerde ek %10 iskonto.",
    "Depo sayımı nedeniyle Cumartesi günü sevkiyat yapılmayacaktır.",
};

} // namespace

// Fills six tables of the order database in turn: banners, footers, messages, scrolling texts,
// representative contact cards and notices. The contact cards are copied from tb_plasiyer, so the
// representatives must be written before this runs; without them no cards are added.
void writeMessages(DemoContext &context)
{
    BulkInsert banner(context.order, "TB_BANNER",
                      {"KONUM", "BASLAMA_ZAMANI", "BITIS_ZAMANI", "RESIM", "ARAMATEXT", "MARKA",
                       "LINK", "ISLINK"});
    // Every banner starts at context.day(-30) and ends at context.day(endsIn, 12); the picture is
    // 345 by 152 and drawn with the given kind and text.
    auto addBanner = [&](const char *position, const DemoBanner &b, int kind, int endsIn) {
        // Only the first character is tested, so an empty link means a search banner ('A') and any
        // non-empty link a web banner ('W').
        const bool web = *b.link != '\0';
        banner.text(position)
            .text(context.day(-30))
            .text(context.day(endsIn, 12))
            .blob(demoBanner(345, 152, kind, QString::fromUtf8(b.text)))
            .text(b.search)
            .text(b.brand)
            .text(b.link)
            .text(web ? "W" : "A")
            .row();
    };
    // Shared by both banner loops and the footer loop, so every picture gets its own kind: left
    // 0-11, right 12-14, footers 15-17.
    int kind = 0;
    for (const DemoBanner &b : leftBanners) {
        // Compared by address with the array's final element, so only that entry gets -1, even if
        // another had the same text.
        const bool last = &b == &leftBanners[std::size(leftBanners) - 1];
        addBanner("L", b, kind++, last ? -1 : 60);
    }
    for (const DemoBanner &b : rightBanners)
        addBanner("R", b, kind++, 60);

    BulkInsert footer(context.order, "TB_FOOTER",
                      {"BASLAMA_ZAMANI", "BITIS_ZAMANI", "RESIM", "ARAMATEXT", "MARKA", "LINK",
                       "ISLINK"});
    // Footers have no position column; otherwise the row mirrors addBanner, with all three ending
    // at context.day(60).
    for (const DemoBanner &f : footers) {
        const bool web = *f.link != '\0';
        footer.text(context.day(-30))
            .text(context.day(60))
            .blob(demoBanner(1400, 54, kind++, QString::fromUtf8(f.text)))
            .text(f.search)
            .text(f.brand)
            .text(f.link)
            .text(web ? "W" : "A")
            .row();
    }

    // A login message for everybody, a picture during work for the dealers, a notice to the
    // representatives during work.
    BulkInsert message(context.order, "TB_MESAJ",
                       {"YERI", "TIP", "ACIKLAMA", "RESIM", "KIME", "BASLAMA_ZAMANI",
                        "BITIS_ZAMANI", "TEKRAR_DAKIKA"});
    // RESIM stays null for the two text messages; all three messages share the window from
    // context.day(-7) to context.day(90) and TEKRAR_DAKIKA 240.
    message.text("A")
        .text("M")
        .text("Değerli iş ortağımız, yeni yıl fiyat listemiz yayınlanmıştır. Sipariş "
              "saatlerimiz hafta içi 08:30 - 18:00 arasıdır. İyi çalışmalar dileriz.")
        .null()
        .text("T")
        .text(context.day(-7))
        .text(context.day(90))
        .integer(240)
        .row();
    // Here ACIKLAMA holds only a short title; the content is the picture from
    // demoMessagePicture().
    message.text("P")
        .text("R")
        .text("Yeni sezon kampanyası")
        .blob(demoMessagePicture())
        .text("B")
        .text(context.day(-7))
        .text(context.day(90))
        .integer(240)
        .row();
    // Same window as the others, addressed to KIME "P" with no picture.
    message.text("P")
        .text("M")
        .text("Ay sonu tahsilat hedeflerinizi Cuma gününe kadar bölge müdürlüğüne iletiniz.")
        .null()
        .text("P")
        .text(context.day(-7))
        .text(context.day(90))
        .integer(240)
        .row();

    BulkInsert text(context.order, "TB_YURUYENYAZI",
                    {"SIRA", "YAZI", "SURE", "KIME", "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
    // Pre-incremented, so SIRA runs 1, 2, 3 in array order.
    int order = 0;
    for (const char *t : scrollingTexts) {
        text.integer(++order)
            .text(t)
            .integer(25)
            .text("T")
            .text(context.day(-7))
            .text(context.day(90))
            .row();
    }

    // Contact cards of the field representatives, from their logins; notices to them.
    exec(context.order, R"(
INSERT OR REPLACE INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL)
SELECT PLASIYER_KODU, PLASIYER_ACIKLAMA, CEPTEL, EMAIL FROM tb_plasiyer
WHERE KULLANICI_TIPI = 1 AND plasiyer_giris_kodu LIKE 'PLS%';
)");
    // Notices are dated context.day(n.day, 9) with n.day 1, 3 and 6 days back, one row each in
    // array order.
    BulkInsert notice(context.order, "TB_PLASIYERBILDIRIM", {"BASLIK", "ACIKLAMA", "TARIH"});
    const struct
    {
        const char *title;
        const char *text;
        int day;
    } notices[] = {
        {"Yeni fiyat listesi",
         "1 Ocak'tan itibaren geçerli fiyat listesi sisteme yüklenmiştir. Müşterilerinize eski "
         "listeden teklif vermeyiniz.",
         -1},
        {"Bölge toplantısı",
         "Aylık bölge toplantısı Pazartesi 09:00'da merkez ofiste yapılacaktır.", -3},
        {"Tahsilat hedefleri",
         "Ay sonu tahsilat listelerini Cuma mesai bitimine kadar tamamlayınız.", -6},
    };
    for (const auto &n : notices)
        notice.text(n.title).text(n.text).text(context.day(n.day, 9)).row();
}

} // namespace server::demo
