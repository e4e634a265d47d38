// Brands, categories, vehicles, the products with their prices, stock, equivalents, OEM
// numbers, notes and pictures, discounts and campaigns, complementary groups.

#include "bulkinsert.h"
#include "democontext.h"
#include "demonames.h"
#include "demopictures.h"

#include "server/src/productsearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace server::demo {

namespace {

// Rounds to the given number of decimals: roundTo(7.126, 2) gives 712.6, then 713, then 7.13.
double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// A string of digits random decimal digits; leading zeros are kept.
std::string number(DemoRandom &random, int digits)
{
    std::string out;
    for (int i = 0; i < digits; ++i)
        out.push_back(char('0' + random.range(0, 9)));
    return out;
}

// The shape comes from random.range(0, 3). Any value other than 0 to 2 takes the
// letter-plus-five-digits shape. Case 2 gives, for example, 12.34567-89.
std::string manufacturerCode(DemoRandom &random)
{
    switch (random.range(0, 3)) {
    case 0:
        return "0 " + number(random, 3) + " " + number(random, 3) + " " + number(random, 3);
    case 1:
        return number(random, 1) + "K" + number(random, 1) + " " + number(random, 3) + " " +
               number(random, 3) + " " + char('A' + random.range(0, 25));
    case 2:
        return number(random, 2) + "." + number(random, 5) + "-" + number(random, 2);
    default:
        return std::string(1, char('A' + random.range(0, 25))) + number(random, 5);
    }
}

// Three digit groups of 4, 3 and 3 digits, separated by spaces.
std::string oemNumber(DemoRandom &random)
{
    return number(random, 4) + " " + number(random, 3) + " " + number(random, 3);
}

// Picked with random.range(0, 3), so this table needs four entries.
const char *const shortNotes[] = {
    "Montajda yeni bağlantı somunu kullanılmalıdır.",
    "Çift olarak değiştirilmesi önerilir.",
    "Şasi numarası ile uyumluluğu kontrol ediniz.",
    "Sensörlü ve sensörsüz tipleri vardır.",
};

// Picked with random.range(0, 2), so this table needs three entries.
const char *const longNotes[] = {
    "Ürün orijinal ekipman kalitesindedir. Montaj öncesi araç şasi numarası ile katalog "
    "uyumluluğu kontrol edilmelidir. Garanti süresi 2 yıldır.",
    "Ağır hizmet tipi araçlar için güçlendirilmiş seridir. Şehir içi kullanımda ömrü uzundur; "
    "montajdan sonra 200 km alıştırma önerilir.",
    "İthal üründür, gümrük işlemleri nedeniyle tedarik süresi uzayabilir. Ayrıntılı bilgi için "
    "satış temsilcinizi arayınız.",
};

} // namespace

// Writes the reference tables, then one product at a time with its rows in the related tables,
// then the condition discounts and the complementary groups. Every value comes from
// context.random, so the output depends on the seed and on the order of draws. It also fills
// context.firstOfType, sampleProducts and pictures for the writers that run later.
void writeCatalogue(DemoContext &context, int products)
{
    DemoRandom &random = context.random;

    {
        // The enclosing block finalizes these three statements before the product statements are
        // prepared.
        BulkInsert brand(context.order, "tb_marka", {"MARKA", "ULKE"});
        for (const Brand &b : brands())
            brand.text(b.name).text(b.country).row();
        BulkInsert category(context.order, "tb_kategori",
                            {"KATEGORI_KODU", "KATEGORI_ADI", "SEVIYE"});
        for (const Category &c : categories())
            category.text(c.code).text(c.name).integer(c.level).row();
        BulkInsert model(context.order, "tb_aracmodel", {"ARAC_MARKA", "ARAC_MODEL"});
        for (const VehicleMake &make : vehicleMakes()) {
            for (const std::string &m : make.models)
                model.text(make.name).text(m).row();
        }
    }

    // Column order must match the binder chain below exactly: 30 columns and 30 binds.
    BulkInsert product(context.order, "tb_stoksabit",
                       {"STOK_KODU",    "STOK_ADI",    "URETICI_KODU",   "MARKA",
                        "GRUP_KODU",    "KOD_1",       "KOD_2",          "ARAC_MARKA",
                        "OLCU_BR1",     "BR1_PAYDA",   "BR2_PAYDA",      "KDV_ORANI",
                        "LISTE_FIAT",   "ONCEKI_FIAT", "FIAT_TARIHI",    "DOVIZ_TIPI",
                        "DOV_FIAT",     "ALIS_FIAT1",  "ISKONTO_KISIT",  "MUADILID",
                        "RAF_KODU",     "STOK_NOTU",   "TEDARIKCI_STOK", "TEDARIKCI_ACIKLAMA",
                        "TEDARIK_TIPI", "IMG",         "YENI",           "STOKPUAN",
                        "KAYIT_TARIHI", "ARAMA_METNI"});
    BulkInsert fitment(context.order, "tb_stokarac", {"STOK_KODU", "ARAC_MARKA", "ARAC_MODEL"});
    BulkInsert oem(context.order, "tb_stokoem", {"STOK_KODU", "OEM_NO"});
    BulkInsert stock(context.order, "tb_stokdepo",
                     {"STOK_KODU", "DEPO_KODU", "BAKIYE", "KRITIK", "YOLDAKI", "MALKABUL"});
    BulkInsert campaign(
        context.order, "tb_kampanya",
        {"STOK_KODU", "KAMPANYA", "ISK6", "KMP_FIAT", "BASLANGIC", "BITIS", "ACIKLAMA"});
    // These three go to the ERP handle; every other table goes to the order database.
    BulkInsert longNote(context.erp, "TBLSTOKBIL", {"STOK_KODU", "BILGI"});
    BulkInsert picture(context.erp, "TBLEVRAK", {"KOD", "DOSYAADI", "BILGI"});
    BulkInsert supplierOrder(context.erp, "TBLSIPATRA",
                             {"FISNO", "STOK_KODU", "STHAR_TARIH", "STHAR_GCMIK", "STHAR_GCMIK2",
                              "FIRMA_DOVTUT", "STHAR_GCKOD", "STHAR_FTIRSIP", "STRA_SIPKONT",
                              "STHAR_BF", "STHAR_NF", "STHAR_CARIKOD", "STHAR_ACIKLAMA"});

    const std::vector<QByteArray> images = demoPictures();
    // Code width grows with the catalogue. For 2,500,000 products, limit 1,000,000 gives 7 digits,
    // then 10,000,000 stops the loop, so the modulus is 10^7. The modulus is then always at least
    // the number of products.
    int digits = 6;
    for (long limit = 1000000; limit < products; limit *= 10)
        ++digits;
    const long modulus = std::lround(std::pow(10.0, digits));

    // The timestamps are fixed once and shared by all products.
    const std::string campaignStart = context.day(-15);
    const std::string campaignEnd = context.day(45);
    const std::string recentPrice = context.day(-3, 9);
    const std::string oldPrice = context.day(-200, 9);
    const std::string newProduct = context.day(-7, 10);
    const std::string oldProduct = context.day(-720, 10);
    const std::string orderDay = context.day(-12, 11);

    // Group state carried across iterations until groupLeft reaches zero.
    int groupLeft = 0;
    int groupId = 0;
    int muadil = 0;
    size_t typeIndex = 0;
    std::string position;
    std::vector<std::pair<std::string, std::string>> vehicles;
    std::set<size_t> groupBrands;
    int supplierLine = 0;

    for (int i = 0; i < products; ++i) {
        // Products come in equivalence groups: one to four products of the same kind for the
        // same vehicles from different brands.
        if (groupLeft == 0) {
            // 35% of groups hold 2 to 4 products and the rest hold one. Only multi-product groups
            // get a new equivalence id; singletons get 0.
            groupLeft = random.chance(0.35) ? random.range(2, 4) : 1;
            muadil = groupLeft > 1 ? ++groupId : 0;
            typeIndex = size_t(random.next() % partTypes().size());
            // A position only for types that have one, and for 70% of those.
            position = partTypes()[typeIndex].hasPosition && random.chance(0.7)
                           ? random.pick(positions())
                           : std::string();
            vehicles.clear();
            // One or two fitted vehicles; a repeated make and model pair is dropped. vehicles
            // therefore always holds at least one entry, which vehicles.front() below relies on.
            const int fits = random.chance(0.4) ? 2 : 1;
            for (int f = 0; f < fits; ++f) {
                const VehicleMake &make = random.pick(vehicleMakes());
                const std::pair<std::string, std::string> vehicle(make.name,
                                                                  random.pick(make.models));
                if (std::find(vehicles.begin(), vehicles.end(), vehicle) == vehicles.end())
                    vehicles.push_back(vehicle);
            }
            groupBrands.clear();
        }
        --groupLeft;
        const PartType &type = partTypes()[typeIndex];
        // Steps to the next brand not yet used in this group, for example 2 to 3 to 4 when 2 and 3
        // are taken. Once every brand is used, the size check stops the loop and a repeat is
        // accepted.
        size_t brandIndex = size_t(random.next() % brands().size());
        while (groupBrands.count(brandIndex) && groupBrands.size() < brands().size())
            brandIndex = (brandIndex + 1) % brands().size();
        groupBrands.insert(brandIndex);
        const Brand &brand = brands()[brandIndex];
        // Local brands get a 25% lower price and KOD_1 "YAN", and are never imported.
        const bool local = brand.country == "TÜRKİYE";

        char codeNumber[32];
        // 7919 has no factor in common with the power-of-ten modulus, so i * 7919 % modulus
        // differs for every i below it: i = 3 gives 023757 with 6 digits.
        std::snprintf(codeNumber, sizeof codeNumber, "%0*ld", std::min(digits, 12),
                      long((std::int64_t(i) * 7919) % modulus));
        const std::string code = brand.prefix + "-" + codeNumber;
        std::string name = type.name;
        if (!position.empty())
            name += " " + position;
        // Distinct make names joined by ", " for ARAC_MARKA.
        std::string makes;
        for (const auto &[make, model] : vehicles) {
            if (makes.find(make) == std::string::npos)
                makes += (makes.empty() ? "" : ", ") + make;
        }
        // The name is the type, the position if any, then the first vehicle's make and model.
        name += " " + vehicles.front().first + " " + vehicles.front().second;
        const std::string maker = manufacturerCode(random);

        // 30% of products get one or two OEM numbers. Each is written to tb_stokoem and joined by
        // newlines into the search text.
        std::string oems;
        if (random.chance(0.3)) {
            const int count = random.range(1, 2);
            for (int o = 0; o < count; ++o) {
                const std::string number = oemNumber(random);
                oems += (oems.empty() ? "" : "\n") + number;
                oem.text(code).text(number).row();
            }
        }

        // Uniform between the type's minimum and maximum price. With min 100, max 300 and unit 0.5
        // that gives 200, or 150.00 for a local brand.
        double price = type.minPrice + random.unit() * (type.maxPrice - type.minPrice);
        price = roundTo(price * (local ? 0.75 : 1.0), 2);
        const bool priceChanged = random.chance(0.2);
        // 20% show a recent rise: previous is price divided by 1.10 to 1.25, for example 150 / 1.2
        // = 125.00.
        const double previous =
            priceChanged ? roundTo(price / (1.10 + random.unit() * 0.15), 2) : price;
        const bool imported = !local && random.chance(0.5);
        // Pictures only among the first products: cheap whatever the catalogue's size.
        const bool hasPicture = i < 50 && i % 5 == 0;
        const bool isNew = random.chance(0.03);
        // Only count-unit types below 1000 in maximum price are sold in cartons of more than one.
        const int carton = type.unit == "ADET" && type.maxPrice < 1000
                               ? random.pick(std::vector<int>{1, 6, 10, 12, 20})
                               : 1;
        const int minimum = type.name == "BUJİ" ? 4 : type.name == "AMPUL H7" ? 2 : 1;
        const double supplyRoll = random.unit();
        // About 55% of products get "", 35% get "S" and 10% get "A".
        const std::string supply = supplyRoll < 0.55 ? "" : supplyRoll < 0.9 ? "S" : "A";
        const bool supplierStock = random.chance(0.1);
        const bool note = random.chance(0.05);
        const std::string searchText = productSearchTextUtf8(code, name, maker, brand.name, oems);

        char shelf[16];
        // Shelf text such as C-07-3: a letter from A to H, a two-digit bay and a level.
        std::snprintf(shelf, sizeof shelf, "%c-%02d-%d", 'A' + random.range(0, 7),
                      random.range(1, 40), random.range(1, 6));

        product.text(code)
            .text(name)
            .text(maker)
            .text(brand.name)
            .text(type.category)
            .text(type.subCategory)
            .text(local                ? "YAN"
                  : random.chance(0.3) ? "ORJ"
                                       : "")
            .text(makes)
            .text(type.unit)
            .real(minimum)
            .real(carton)
            .real(20)
            .real(price)
            .real(previous)
            .text(priceChanged ? recentPrice : oldPrice)
            .integer(imported ? 2 : 0)
            .real(imported ? roundTo(price / 35.10, 2) : 0)
            .real(roundTo(price * 0.55, 2))
            .real(random.pick(std::vector<int>{0, 0, 5, 10, 15}))
            .integer(muadil)
            .text(shelf)
            .text(note ? shortNotes[random.range(0, 3)] : "")
            .integer(supplierStock ? 1 : 0)
            .text(supplierStock ? "Tedarikçi deposunda " + std::to_string(random.range(5, 80)) +
                                      " adet var, 3 iş günü içinde sevk edilir."
                                : "")
            .text(supply)
            .integer(hasPicture ? 1 : 0)
            .integer(isNew ? 1 : 0)
            .real(random.chance(0.2) ? random.range(1, 10) : 0)
            .text(isNew ? newProduct : oldProduct)
            .text(searchText)
            .row();

        for (const auto &[make, model] : vehicles)
            fitment.text(code).text(make).text(model).row();

        // Stock: every product in the main warehouse, about half in each branch warehouse.
        for (int warehouse = 1; warehouse <= 3; ++warehouse) {
            if (warehouse > 1 && !random.chance(0.5))
                continue;
            const double roll = random.unit();
            const double scale = warehouse == 1 ? 1.0 : 0.3;
            double balance = 0;
            // 55% of rows get 6 to 400, scaled by 0.3 in branches and never below 6: a draw of 10
            // gives 3, raised to 6. 10% get 1 to 5, and the rest zero.
            if (roll < 0.55)
                balance = std::max(6.0, std::round(random.range(6, 400) * scale));
            else if (roll < 0.65)
                balance = random.range(1, 5);
            // Only a zero balance can have stock on the way (40%), or failing that, goods being
            // received (15%).
            const bool onTheWay = balance == 0 && random.chance(0.4);
            const bool receiving = balance == 0 && !onTheWay && random.chance(0.15);
            stock.text(code)
                .integer(warehouse)
                .real(balance)
                .real(5)
                .real(onTheWay ? random.range(10, 100) : 0)
                .real(receiving ? random.range(5, 50) : 0)
                .row();
        }

        // 1.5% of products get a campaign. A fifth of those are type 1, a net price at 75% of the
        // list price with rate 25; the rest are type 2, with rate 10, 15, 20 or 25.
        if (random.chance(0.015)) {
            const bool netPrice = random.chance(0.2);
            const double rate = netPrice ? 25 : 5.0 * random.range(2, 5);
            campaign.text(code)
                .integer(netPrice ? 1 : 2)
                .real(rate)
                .real(netPrice ? roundTo(price * 0.75, 2) : 0)
                .text(campaignStart)
                .text(campaignEnd)
                .text(netPrice ? "Net fiyat kampanyası" : "Bahar kampanyası")
                .row();
        }
        // Every product with a short note also gets a long note, as do 2% of the others.
        if (note || random.chance(0.02))
            longNote.text(code).text(longNotes[random.range(0, 2)]).row();
        if (hasPicture) {
            // Every other one has a drawing (PNG) and a labelled photo (JPG); the rest one
            // labelled picture, PNG or JPG by turns.
            const QString label = QString::fromStdString(code);
            // i = 0, 10, 20, 30 and 40 get a PNG taken in turn from images, plus a JPG. i = 5, 25
            // and 45 get one JPG, and i = 15 and 35 one PNG.
            if (i % 10 == 0) {
                picture.text(code)
                    .text(code + "_1.png")
                    .blob(images[size_t(i / 5) % images.size()])
                    .row();
                picture.text(code)
                    .text(code + "_2.jpg")
                    .blob(demoProductPicture(label, i / 5, "JPG"))
                    .row();
                context.pictures += 2;
            } else {
                const bool jpeg = i % 20 == 5;
                picture.text(code)
                    .text(code + (jpeg ? "_1.jpg" : "_1.png"))
                    .blob(demoProductPicture(label, i / 5, jpeg ? "JPG" : "PNG"))
                    .row();
                ++context.pictures;
            }
        }
        // Open supplier orders for some products that are on the way.
        if (random.chance(0.02)) {
            ++supplierLine;
            const double quantity = random.range(20, 200);
            supplierOrder.text("T" + std::to_string(100000 + supplierLine / 20))
                .text(code)
                .text(orderDay)
                .real(quantity)
                .real(quantity)
                .real(0)
                .text("G")
                .text("7")
                .integer(supplierLine)
                .real(roundTo(price * 0.55, 2))
                .real(roundTo(price * 0.55, 2))
                .text("320.01.001")
                .text("320.01.001")
                .row();
        }

        // Keeps only the first product of each type name; the complementary groups below take
        // their members from it.
        if (!context.firstOfType.count(type.name))
            context.firstOfType[type.name] = DemoProduct{code, price, 20};
        // About 40 samples whatever the catalogue size. max(1, …) avoids taking a remainder by
        // zero when there are fewer than 40 products, and then every product is a sample.
        if (i % std::max(1, products / 40) == 0)
            context.sampleProducts.push_back(DemoProduct{code, price, 20});
    }

    // Condition discounts (4 and 5): a rate for every brand of a condition and higher rates for
    // some brands.
    BulkInsert condition(context.order, "tb_kosuliskonto", {"KOSUL_KODU", "MARKA", "ISK4", "ISK5"});
    // Rows with an empty brand carry each condition's base rates. Even brand indexes add a K1 row,
    // and every fourth brand also adds a K3 row.
    condition.text("K1").text("").real(5).real(0).row();
    condition.text("K2").text("").real(10).real(0).row();
    condition.text("K3").text("").real(0).real(0).row();
    for (size_t b = 0; b < brands().size(); b += 2) {
        condition.text("K1")
            .text(brands()[b].name)
            .real(5.0 * random.range(2, 5))
            .real(random.pick(std::vector<int>{0, 2, 3}))
            .row();
        if (b % 4 == 0)
            condition.text("K3")
                .text(brands()[b].name)
                .real(5.0 * random.range(1, 3))
                .real(0)
                .row();
    }

    // Complementary groups from the first product of related kinds.
    const std::vector<std::pair<std::string, std::vector<std::string>>> groups = {
        {"FREN BAKIM SETİ", {"FREN BALATASI", "FREN DİSKİ", "FREN HORTUMU"}},
        {"TRİGER BAKIM SETİ", {"TRİGER SETİ", "SU POMPASI", "GERGİ RULMANI", "V KAYIŞI"}},
        {"PERİYODİK BAKIM SETİ",
         {"YAĞ FİLTRESİ", "HAVA FİLTRESİ", "POLEN FİLTRESİ", "YAKIT FİLTRESİ",
          "MOTOR YAĞI 5W-30 4 LT"}},
        {"DEBRİYAJ SETİ", {"DEBRİYAJ SETİ", "DEBRİYAJ MERKEZİ", "DEBRİYAJ RULMANI"}},
        {"ÖN TAKIM SETİ", {"ROT BAŞI", "ROTİL", "SALINCAK", "Z ROT"}},
        {"ATEŞLEME SETİ", {"BUJİ", "ATEŞLEME BOBİNİ"}},
    };
    BulkInsert group(context.order, "tb_tamamlayici_urun", {"tamamlayici_id", "aciklama"});
    BulkInsert member(context.order, "tb_tamamlayici_urundetay", {"tamamlayici_id", "stok_kodu"});
    int id = 0;
    // Groups get ids 1 to 6 in this order. A kind with no generated product adds no member, so a
    // group may end up with fewer members or none.
    for (const auto &[name, kinds] : groups) {
        group.integer(++id).text(name).row();
        for (const std::string &kind : kinds) {
            const auto found = context.firstOfType.find(kind);
            if (found != context.firstOfType.end())
                member.integer(id).text(found->second.code).row();
        }
    }
}

} // namespace server::demo
