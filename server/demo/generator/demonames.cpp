/*
 * Holds the fixed vocabularies the demo generator builds its data from: part types tied to
 * category codes, a two-level category tree with a separate third level, side positions, vehicle
 * makes with models, parts brands, cities with districts, and name, company and street fragments.
 * Each accessor builds its vector once as a function-local static on the first call and returns a
 * const reference, so every later call sees the same objects in the same order. Callers depend on
 * that order; brands().front() picks the look-alike products' brand, so reordering a list changes
 * the generated data.
 */
#include "demonames.h"

namespace server::demo {

// Each row gives a type name, a group code, a subgroup code, two numbers with the lower first in
// every row, a flag and a unit (TAKIM, ADET or LT). The group is always the first three letters of
// the subgroup, and every subgroup code exists as a level-1 entry in categories().
// writeStockMovements looks up "YAĞ FİLTRESİ", "FREN BALATASI" and "AMORTİSÖR" by exact text, so
// renaming them silently drops those renamed products.
const std::vector<PartType> &partTypes()
{
    // Initialised once on the first call, thread-safely since C++11, and kept for the life of the
    // program.
    static const std::vector<PartType> list = {
        {"FREN BALATASI", "FRN", "FRN01", 350, 2400, true, "TAKIM"},
        {"FREN DİSKİ", "FRN", "FRN02", 600, 4200, true, "ADET"},
        {"FREN KAMPANASI", "FRN", "FRN02", 700, 3100, false, "ADET"},
        {"FREN MERKEZİ", "FRN", "FRN03", 900, 5200, false, "ADET"},
        {"FREN HORTUMU", "FRN", "FRN03", 120, 650, true, "ADET"},
        {"ABS SENSÖRÜ", "FRN", "FRN04", 450, 2900, true, "ADET"},
        {"YAĞ FİLTRESİ", "FLT", "FLT01", 90, 480, false, "ADET"},
        {"HAVA FİLTRESİ", "FLT", "FLT02", 140, 720, false, "ADET"},
        {"POLEN FİLTRESİ", "FLT", "FLT03", 110, 560, false, "ADET"},
        {"YAKIT FİLTRESİ", "FLT", "FLT04", 160, 980, false, "ADET"},
        {"AMORTİSÖR", "SUS", "SUS01", 900, 6400, true, "ADET"},
        {"AMORTİSÖR TAKOZU", "SUS", "SUS01", 180, 950, true, "ADET"},
        {"ROT BAŞI", "SUS", "SUS02", 160, 900, true, "ADET"},
        {"ROTİL", "SUS", "SUS02", 200, 1100, true, "ADET"},
        {"SALINCAK", "SUS", "SUS03", 700, 3800, true, "ADET"},
        {"Z ROT", "SUS", "SUS03", 150, 820, true, "ADET"},
        {"HELEZON YAY", "SUS", "SUS04", 500, 2300, true, "ADET"},
        {"TRİGER SETİ", "MTR", "MTR01", 1400, 7800, false, "TAKIM"},
        {"V KAYIŞI", "MTR", "MTR01", 150, 700, false, "ADET"},
        {"GERGİ RULMANI", "MTR", "MTR01", 300, 1500, false, "ADET"},
        {"SU POMPASI", "MTR", "MTR02", 800, 4200, false, "ADET"},
        {"TERMOSTAT", "MTR", "MTR02", 250, 1300, false, "ADET"},
        {"SİLİNDİR KAPAK CONTASI", "MTR", "MTR03", 400, 2600, false, "ADET"},
        {"KRANK KEÇESİ", "MTR", "MTR03", 90, 450, true, "ADET"},
        {"MOTOR TAKOZU", "MTR", "MTR04", 350, 2100, true, "ADET"},
        {"YAĞ POMPASI", "MTR", "MTR02", 900, 5100, false, "ADET"},
        {"DEBRİYAJ SETİ", "SNZ", "SNZ01", 2200, 11800, false, "TAKIM"},
        {"DEBRİYAJ MERKEZİ", "SNZ", "SNZ01", 600, 3200, false, "ADET"},
        {"DEBRİYAJ RULMANI", "SNZ", "SNZ01", 400, 2200, false, "ADET"},
        {"ŞANZIMAN TAKOZU", "SNZ", "SNZ02", 300, 1700, true, "ADET"},
        {"AKS KÖRÜĞÜ", "SNZ", "SNZ03", 120, 600, true, "TAKIM"},
        {"AKS ÇEKER KAFA", "SNZ", "SNZ03", 700, 3400, true, "ADET"},
        {"TEKER RULMANI", "SNZ", "SNZ03", 450, 2600, true, "ADET"},
        {"BUJİ", "ELK", "ELK01", 70, 420, false, "ADET"},
        {"ATEŞLEME BOBİNİ", "ELK", "ELK01", 600, 3100, false, "ADET"},
        {"ALTERNATÖR", "ELK", "ELK02", 2800, 12500, false, "ADET"},
        {"MARŞ MOTORU", "ELK", "ELK02", 2500, 11000, false, "ADET"},
        {"OKSİJEN SENSÖRÜ", "ELK", "ELK03", 700, 3900, false, "ADET"},
        {"AKÜ", "ELK", "ELK04", 1800, 7200, false, "ADET"},
        {"FAR", "AYD", "AYD01", 1500, 9800, true, "ADET"},
        {"STOP LAMBASI", "AYD", "AYD01", 600, 3600, true, "ADET"},
        {"SİS FARI", "AYD", "AYD01", 400, 2100, true, "ADET"},
        {"AMPUL H7", "AYD", "AYD02", 40, 260, false, "ADET"},
        {"RADYATÖR", "SOG", "SOG01", 1400, 7400, false, "ADET"},
        {"KALORİFER RADYATÖRÜ", "SOG", "SOG01", 700, 3300, false, "ADET"},
        {"FAN MOTORU", "SOG", "SOG02", 900, 4600, false, "ADET"},
        {"KLİMA KOMPRESÖRÜ", "SOG", "SOG03", 4200, 16500, false, "ADET"},
        {"KLİMA KONDENSERİ", "SOG", "SOG03", 1300, 5200, false, "ADET"},
        {"SİLECEK SÜPÜRGESİ", "KAR", "KAR01", 90, 520, true, "ADET"},
        {"DİKİZ AYNASI", "KAR", "KAR02", 600, 3800, true, "ADET"},
        {"KAPI KOLU", "KAR", "KAR02", 150, 900, true, "ADET"},
        {"TAMPON", "KAR", "KAR03", 1200, 6800, true, "ADET"},
        {"ÇAMURLUK", "KAR", "KAR03", 900, 4800, true, "ADET"},
        {"PANJUR", "KAR", "KAR03", 500, 2600, false, "ADET"},
        {"EGZOZ SUSTURUCU", "EGZ", "EGZ01", 700, 3900, true, "ADET"},
        {"KATALİTİK KONVERTÖR", "EGZ", "EGZ01", 3500, 14500, false, "ADET"},
        {"EGZOZ MANİFOLD CONTASI", "EGZ", "EGZ02", 80, 420, false, "ADET"},
        {"MOTOR YAĞI 5W-30 4 LT", "YAG", "YAG01", 900, 2200, false, "LT"},
        {"ŞANZIMAN YAĞI 75W-90 1 LT", "YAG", "YAG02", 300, 750, false, "LT"},
        {"ANTİFRİZ 3 LT", "YAG", "YAG03", 250, 650, false, "LT"},
    };
    return list;
}

// Three-letter codes are level 0. Five-letter codes that begin with a group code are level 1 and
// follow their group. ORJ, YAN and EKO form a separate level 2 with no children. The level-1 name
// SENSÖRLER occurs twice, under FRN and ELK, so names alone do not identify a category.
const std::vector<Category> &categories()
{
    static const std::vector<Category> list = {
        {"FRN", "FREN SİSTEMİ", 0},
        {"FRN01", "BALATALAR", 1},
        {"FRN02", "DİSK VE KAMPANALAR", 1},
        {"FRN03", "HİDROLİK PARÇALAR", 1},
        {"FRN04", "SENSÖRLER", 1},
        {"FLT", "FİLTRELER", 0},
        {"FLT01", "YAĞ FİLTRELERİ", 1},
        {"FLT02", "HAVA FİLTRELERİ", 1},
        {"FLT03", "POLEN FİLTRELERİ", 1},
        {"FLT04", "YAKIT FİLTRELERİ", 1},
        {"SUS", "SÜSPANSİYON VE DİREKSİYON", 0},
        {"SUS01", "AMORTİSÖRLER", 1},
        {"SUS02", "ROT VE ROTİLLER", 1},
        {"SUS03", "SALINCAKLAR", 1},
        {"SUS04", "YAYLAR", 1},
        {"MTR", "MOTOR PARÇALARI", 0},
        {"MTR01", "TRİGER VE KAYIŞLAR", 1},
        {"MTR02", "POMPALAR", 1},
        {"MTR03", "CONTA VE KEÇELER", 1},
        {"MTR04", "TAKOZLAR", 1},
        {"SNZ", "DEBRİYAJ VE AKTARMA", 0},
        {"SNZ01", "DEBRİYAJ", 1},
        {"SNZ02", "ŞANZIMAN", 1},
        {"SNZ03", "AKS VE RULMANLAR", 1},
        {"ELK", "ELEKTRİK", 0},
        {"ELK01", "ATEŞLEME", 1},
        {"ELK02", "ŞARJ VE MARŞ", 1},
        {"ELK03", "SENSÖRLER", 1},
        {"ELK04", "AKÜLER", 1},
        {"AYD", "AYDINLATMA", 0},
        {"AYD01", "FAR VE LAMBALAR", 1},
        {"AYD02", "AMPULLER", 1},
        {"SOG", "SOĞUTMA VE KLİMA", 0},
        {"SOG01", "RADYATÖRLER", 1},
        {"SOG02", "FANLAR", 1},
        {"SOG03", "KLİMA", 1},
        {"KAR", "KAROSER", 0},
        {"KAR01", "SİLECEKLER", 1},
        {"KAR02", "AYNA VE KOLLAR", 1},
        {"KAR03", "DIŞ PARÇALAR", 1},
        {"EGZ", "EGZOZ", 0},
        {"EGZ01", "SUSTURUCULAR", 1},
        {"EGZ02", "CONTALAR", 1},
        {"YAG", "YAĞLAR VE SIVILAR", 0},
        {"YAG01", "MOTOR YAĞLARI", 1},
        {"YAG02", "ŞANZIMAN YAĞLARI", 1},
        {"YAG03", "ANTİFRİZLER", 1},
        {"ORJ", "ORİJİNAL", 2},
        {"YAN", "YAN SANAYİ", 2},
        {"EKO", "EKONOMİK SERİ", 2},
    };
    return list;
}

// Four single sides followed by the four front or rear combinations with right or left, eight in
// all.
const std::vector<std::string> &positions()
{
    static const std::vector<std::string> list = {"ÖN",     "ARKA",   "SAĞ",      "SOL",
                                                  "ÖN SAĞ", "ÖN SOL", "ARKA SAĞ", "ARKA SOL"};
    return list;
}

// Fifteen makes, each with three to six model names; TOFAŞ, DACIA, BMW and SKODA have the fewest.
const std::vector<VehicleMake> &vehicleMakes()
{
    static const std::vector<VehicleMake> list = {
        {"FORD", {"FOCUS", "FIESTA", "TRANSIT", "CONNECT", "MONDEO", "COURIER"}},
        {"RENAULT", {"CLIO", "MEGANE", "SYMBOL", "FLUENCE", "KANGOO", "TALISMAN"}},
        {"FIAT", {"DOBLO", "LINEA", "EGEA", "PUNTO", "FIORINO", "PALIO"}},
        {"TOFAŞ", {"ŞAHİN", "DOĞAN", "KARTAL"}},
        {"VOLKSWAGEN", {"GOLF", "PASSAT", "POLO", "CADDY", "TRANSPORTER", "JETTA"}},
        {"OPEL", {"ASTRA", "CORSA", "VECTRA", "INSIGNIA", "COMBO"}},
        {"HYUNDAI", {"ACCENT", "I20", "TUCSON", "GETZ", "ELANTRA"}},
        {"TOYOTA", {"COROLLA", "YARIS", "AURIS", "HILUX", "C-HR"}},
        {"PEUGEOT", {"206", "301", "308", "PARTNER", "3008"}},
        {"CITROEN", {"C3", "C4", "BERLINGO", "C-ELYSEE"}},
        {"DACIA", {"DUSTER", "LOGAN", "SANDERO"}},
        {"MERCEDES", {"SPRINTER", "VITO", "C SERİSİ", "E SERİSİ"}},
        {"BMW", {"3 SERİ", "5 SERİ", "X1"}},
        {"HONDA", {"CIVIC", "CITY", "JAZZ", "CR-V"}},
        {"SKODA", {"OCTAVIA", "FABIA", "SUPERB"}},
    };
    return list;
}

// Each brand has a display name, a three-letter code unique in the list and a country. Names keep
// Turkish letters, as in "FEBİ" and "CONTİNENTAL". The banners in demomesajlar.cpp write these
// same spellings into MARKA, so both must match byte for byte.
const std::vector<Brand> &brands()
{
    static const std::vector<Brand> list = {
        {"BOSCH", "BSC", "ALMANYA"},
        {"VALEO", "VLO", "FRANSA"},
        {"MANN", "MNN", "ALMANYA"},
        {"MAHLE", "MHL", "ALMANYA"},
        {"SACHS", "SCH", "ALMANYA"},
        {"TRW", "TRW", "ABD"},
        {"LEMFÖRDER", "LMF", "ALMANYA"},
        {"FEBİ", "FEB", "ALMANYA"},
        {"SKF", "SKF", "İSVEÇ"},
        {"GATES", "GTS", "ABD"},
        {"CONTİNENTAL", "CNT", "ALMANYA"},
        {"NGK", "NGK", "JAPONYA"},
        {"DELPHİ", "DLP", "İNGİLTERE"},
        {"HELLA", "HLA", "ALMANYA"},
        {"BREMBO", "BRM", "İTALYA"},
        {"FERODO", "FRD", "İNGİLTERE"},
        {"MEYLE", "MYL", "ALMANYA"},
        {"FİLTRON", "FTR", "POLONYA"},
        {"MAGNETİ MARELLİ", "MGM", "İTALYA"},
        {"DENSO", "DNS", "JAPONYA"},
        {"ÖZGÜR OTO", "OZG", "TÜRKİYE"},
        {"ŞAHİNLER", "SHN", "TÜRKİYE"},
        {"ERGÜN OTOMOTİV", "ERG", "TÜRKİYE"},
        {"İŞBİR", "ISB", "TÜRKİYE"},
        {"DOĞUŞ PARÇA", "DGS", "TÜRKİYE"},
        {"ÇELİKSAN", "CLK", "TÜRKİYE"},
        {"GÜNEŞ KAUÇUK", "GNS", "TÜRKİYE"},
        {"YILDIZ FREN", "YLD", "TÜRKİYE"},
    };
    return list;
}

// Each city has its two-digit code as text, keeping the leading zero of "06", "01" and "07", then
// a name and two to six districts.
const std::vector<City> &cities()
{
    static const std::vector<City> list = {
        {"34", "İSTANBUL", {"ŞİŞLİ", "KADIKÖY", "ÜMRANİYE", "BAĞCILAR", "İKİTELLİ", "MASLAK"}},
        {"06", "ANKARA", {"ÇANKAYA", "YENİMAHALLE", "OSTİM", "SİTELER", "KEÇİÖREN"}},
        {"35", "İZMİR", {"BORNOVA", "KARŞIYAKA", "ÇİĞLİ", "BUCA"}},
        {"16", "BURSA", {"OSMANGAZİ", "NİLÜFER", "YILDIRIM"}},
        {"42", "KONYA", {"SELÇUKLU", "KARATAY", "MERAM"}},
        {"07", "ANTALYA", {"MURATPAŞA", "KEPEZ", "ALANYA"}},
        {"01", "ADANA", {"SEYHAN", "ÇUKUROVA", "YÜREĞİR"}},
        {"38", "KAYSERİ", {"MELİKGAZİ", "KOCASİNAN", "TALAS"}},
        {"27", "GAZİANTEP", {"ŞAHİNBEY", "ŞEHİTKAMİL"}},
        {"26", "ESKİŞEHİR", {"TEPEBAŞI", "ODUNPAZARI"}},
        {"61", "TRABZON", {"ORTAHİSAR", "AKÇAABAT"}},
        {"55", "SAMSUN", {"İLKADIM", "ATAKUM"}},
    };
    return list;
}

// Thirty surnames in Turkish upper case with letters such as İ, Ş and Ç, which are multi-byte in
// UTF-8, so byte-wise case changes or lengths do not fit them.
const std::vector<std::string> &surnames()
{
    static const std::vector<std::string> list = {
        "ŞAHİN", "ÖZTÜRK",  "ÇELİK",   "YILDIZ",  "YILMAZ", "KAYA", "DEMİR",   "ARSLAN",
        "DOĞAN", "KILIÇ",   "AYDIN",   "ÖZDEMİR", "KOÇ",    "KURT", "ÖZKAN",   "ŞİMŞEK",
        "POLAT", "ERDOĞAN", "GÜNEŞ",   "ÇAKIR",   "AKSOY",  "UÇAR", "TÜRKMEN", "KARAGÖZ",
        "GÜLER", "ÇİFTÇİ",  "BAŞARAN", "IŞIK",    "ACAR",   "SEZER"};
    return list;
}

// Eighteen given names in the same upper-case Turkish spelling as the surnames.
const std::vector<std::string> &firstNames()
{
    static const std::vector<std::string> list = {
        "AHMET", "MEHMET", "MUSTAFA", "HÜSEYİN", "İBRAHİM", "HASAN", "İSMAİL", "OSMAN", "YUSUF",
        "MURAT", "ÖMER",   "RAMAZAN", "ŞÜKRÜ",   "GÜLŞEN",  "AYŞE",  "FATMA",  "ÖZLEM", "ÇAĞLA"};
    return list;
}

// Eight trade phrases, some ending in dotted abbreviations such as "SAN. VE TİC.".
const std::vector<std::string> &tradeWords()
{
    static const std::vector<std::string> list = {"OTO YEDEK PARÇA",
                                                  "OTOMOTİV",
                                                  "OTO",
                                                  "OTO ELEKTRİK",
                                                  "OTOMOTİV SAN. VE TİC.",
                                                  "OTO YEDEK PARÇA SAN. TİC.",
                                                  "MOTORLU ARAÇLAR",
                                                  "OTO SERVİS"};
    return list;
}

// "LTD. ŞTİ." is listed twice, so a uniform pick by index returns it in two cases out of five; the
// empty entry stands for a name with no company form.
const std::vector<std::string> &companyForms()
{
    static const std::vector<std::string> list = {"LTD. ŞTİ.", "A.Ş.", "LTD. ŞTİ.", "", "TİC."};
    return list;
}

// Nine street or quarter fragments, several already ending in an abbreviation such as CAD. or SOK.
const std::vector<std::string> &streets()
{
    static const std::vector<std::string> list = {
        "SANAYİ CAD.",     "ATATÜRK BULVARI", "İSTİKLAL CAD.",
        "CUMHURİYET MAH.", "GÜNEŞLİ YOLU",    "OTO SANAYİ SİTESİ",
        "ÇARŞI SOK.",      "İNÖNÜ CAD.",      "FATİH SULTAN MEHMET CAD."};
    return list;
}

} // namespace server::demo
