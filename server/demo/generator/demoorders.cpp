// ERP orders and account movements, e-documents, open baskets.

#include "bulkinsert.h"
#include "democontext.h"

#include <cmath>
#include <cstdio>

namespace server::demo {

namespace {

std::string documentNumber(char series, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%c%014d", series, number);
    return text;
}

std::string uuid(DemoRandom &random)
{
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-4%03llx-a%03llx-%012llx",
                  static_cast<unsigned long long>(random.next() & 0xffffffffULL),
                  static_cast<unsigned long long>(random.next() & 0xffffULL),
                  static_cast<unsigned long long>(random.next() & 0xfffULL),
                  static_cast<unsigned long long>(random.next() & 0xfffULL),
                  static_cast<unsigned long long>(random.next() & 0xffffffffffffULL));
    return text;
}

double money(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace

void writeOrdersAndMovements(DemoContext &context)
{
    DemoRandom &random = context.random;

    // Headers of the open supplier orders written with the catalogue.
    exec(context.erp, R"(
INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI)
SELECT 0, '7', FISNO, MIN(STHAR_CARIKOD), MIN(STHAR_TARIH), 2
FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '7' GROUP BY FISNO;
)");

    BulkInsert header(context.erp, "TBLSIPAMAS",
                      {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                       "PLA_KODU", "BRUTTUTAR", "KDV", "GENELTOPLAM"});
    BulkInsert line(context.erp, "TBLSIPATRA",
                    {"FISNO", "STOK_KODU", "STHAR_TARIH", "STHAR_TESTAR", "STHAR_GCMIK",
                     "STHAR_GCMIK2", "FIRMA_DOVTUT", "STHAR_HTUR", "STHAR_GCKOD", "STHAR_FTIRSIP",
                     "STRA_SIPKONT", "STHAR_BF", "STHAR_NF", "STHAR_KDV", "STHAR_CARIKOD",
                     "STHAR_ACIKLAMA", "KOSULKODU", "STHAR_SATISK", "VADE_TARIHI"});
    BulkInsert movement(context.erp, "TBLCAHAR",
                        {"CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA", "HAREKET_TURU",
                         "PLASIYER_KODU", "BORC", "ALACAK"});
    BulkInsert eDocument(context.order, "TB_EBELGE", {"BELGE_NO", "CARI_KOD", "TIP", "UUID"});

    int orderNumber = 0;
    int invoiceNumber = 0;
    int receiptNumber = 0;
    const auto &samples = context.sampleProducts;
    for (size_t a = 0; a < context.accounts.size(); ++a) {
        const DemoAccount &account = context.accounts[a];
        // Customer orders already in the ERP for the first accounts, some partly delivered.
        if (a < 12 && !samples.empty()) {
            const int orders = random.range(1, 2);
            for (int o = 0; o < orders; ++o) {
                const std::string number = documentNumber('S', ++orderNumber);
                const int offset = -random.range(2, 40);
                const int lines = random.range(2, 5);
                double gross = 0;
                for (int l = 0; l < lines; ++l) {
                    const DemoProduct &product = samples[size_t(random.next() % samples.size())];
                    const double quantity = random.range(1, 12);
                    const double delivered = random.chance(0.3) ? std::floor(quantity / 2) : 0;
                    const bool closed = random.chance(0.1);
                    const double discount = 10;
                    const double net = money(product.price * (1 - discount / 100));
                    gross += net * quantity;
                    line.text(number)
                        .text(product.code)
                        .text(context.day(offset, 10))
                        .text(context.day(offset + 7))
                        .real(quantity)
                        .real(quantity)
                        .real(delivered)
                        .text(closed ? "K" : "H")
                        .text("C")
                        .text("6")
                        .integer(l + 1)
                        .real(product.price)
                        .real(net)
                        .real(product.kdv)
                        .text(account.code)
                        .text(account.code)
                        .text(account.condition)
                        .real(discount / 100000)
                        .text(context.day(offset + 60))
                        .row();
                }
                header.integer(0)
                    .text("6")
                    .text(number)
                    .text(account.code)
                    .text(context.day(offset, 10))
                    .integer(2)
                    .text(account.representative)
                    .real(money(gross))
                    .real(money(gross * 0.2))
                    .real(money(gross * 1.2))
                    .row();
            }
        }

        // Invoices and collections of the last six months.
        const int movements = random.range(4, 12);
        for (int m = 0; m < movements; ++m) {
            const int offset = -random.range(1, 180);
            if (random.chance(0.6)) {
                const std::string number = documentNumber('F', ++invoiceNumber);
                const double amount = money(random.range(500, 25000) + random.unit());
                movement.text(account.code)
                    .text(context.day(offset, 14))
                    .text(context.day(offset + 60))
                    .text(number)
                    .text("Satış faturası")
                    .text("B")
                    .text(account.representative)
                    .real(amount)
                    .real(0)
                    .row();
                if (random.chance(0.5))
                    eDocument.text(number)
                        .text(account.code)
                        .text("EFATURA")
                        .text(uuid(random))
                        .row();
            } else {
                const std::string number = documentNumber('T', ++receiptNumber);
                const double amount = money(random.range(500, 20000));
                movement.text(account.code)
                    .text(context.day(offset, 16))
                    .text(context.day(offset))
                    .text(number)
                    .text(random.chance(0.5) ? "Havale ile tahsilat" : "Nakit tahsilat")
                    .text("D")
                    .text(account.representative)
                    .real(0)
                    .real(amount)
                    .row();
            }
        }
    }

    // Open baskets: the first account's own basket and a representative's line for it, and
    // a few baskets of other accounts.
    BulkInsert basket(context.order, "tb_sepet",
                      {"cari_kodu", "stok_kodu", "miktar", "plasiyermi", "plasiyer_kodu",
                       "terminal_no", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT",
                       "kayit_zamani"});
    for (size_t a = 0; a < std::min<size_t>(6, context.accounts.size()) && !samples.empty(); ++a) {
        const DemoAccount &account = context.accounts[a];
        const int lines = random.range(2, 4);
        for (int l = 0; l < lines; ++l) {
            const DemoProduct &product = samples[(a * 7 + size_t(l) * 3) % samples.size()];
            const bool byRepresentative = l == lines - 1 && a % 2 == 0;
            const std::string representative = "PLS" + account.representative;
            basket.text(account.code)
                .text(product.code)
                .real(random.range(1, 6))
                .text(byRepresentative ? "E" : "H")
                .text(byRepresentative ? representative : "")
                .integer(1)
                .real(byRepresentative ? 2 : 0)
                .text(byRepresentative ? representative : account.code)
                .text("")
                .real(0)
                .text(context.day(-random.range(0, 5), 9 + l))
                .row();
        }
    }
}

} // namespace server::demo
