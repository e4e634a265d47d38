// Online payment in the demo: shipping methods and freight, a pay-first account, card payments
// (receipts), accounts kept current except one that is overdue.

#include "bulkinsert.h"
#include "democontext.h"

namespace server::demo {

namespace {

// The account whose orders are paid online first, and the one with overdue debt.
const char payFirstAccount[] = "120.42.001";
const char overdueAccount[] = "120.01.001";

} // namespace

void writePayments(DemoContext &context)
{
    exec(context.order, R"(
UPDATE tb_ayarlar SET NAKLIYE_UCRETI = 75, SANALPOS_EXTERNAL = 0;
INSERT INTO tb_sevktipi (SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY, SIRA, SADECE_PLASIYER) VALUES
    ('ARAS KARGO', 'Anlaşmalı kargo', 'Ertesi gün teslim', 1, 0),
    ('YURTİÇİ KARGO', 'Anlaşmalı kargo', '1-2 iş günü', 2, 0),
    ('ŞİRKET ARACI', 'Dağıtım aracı', 'Haftalık güzergâh', 3, 0),
    ('GEL AL', 'Depodan teslim', 'Merkez depo, 08:30-18:00', 4, 0),
    ('ELDEN TESLİM', 'Plasiyer teslim eder', 'Ziyaret gününde', 5, 1);
)");
    exec(context.order, std::string("UPDATE tb_carisabit SET ONCE_ODEME = 1 WHERE CARI_KOD = '") +
                            payFirstAccount + "';");

    // Receipts: card payments of the first account and of the pay-first account, announced to
    // the office already; one payment of today is not, so the office user's alert shows it.
    BulkInsert payment(context.order, "tb_sanalposodeme",
                       {"CARI_KOD", "ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI", "KARTUZERINDEKIISIM",
                        "KARTNO", "ONAYKODU", "IPADRES", "TUTAR", "KOMISYONLUTUTAR",
                        "BILDIRIM_NO"});
    const struct
    {
        const char *account;
        int day;
        const char *bank;
        int installments;
        const char *holder;
        const char *card;
        double amount;
        bool announced;
    } payments[] = {
        {"120.34.001", -41, "GARANTİ BBVA", 1, "MEHMET ŞAHİN", "5406 67** **** 1234", 4250.00,
         true},
        {"120.34.001", -17, "İŞ BANKASI", 3, "MEHMET ŞAHİN", "4543 60** **** 9876", 12800.50, true},
        {"120.34.001", -3, "YAPI KREDİ", 6, "AYŞE ŞAHİN", "5571 13** **** 4455", 2999.90, true},
        {payFirstAccount, -9, "AKBANK", 1, "HÜSEYİN ÇELİK", "4355 08** **** 2211", 1865.40, true},
        {payFirstAccount, 0, "ZİRAAT BANKASI", 2, "HÜSEYİN ÇELİK", "4446 27** **** 7788", 975.00,
         false},
    };
    int number = 0;
    for (const auto &p : payments) {
        ++number;
        payment.text(p.account)
            .text(context.day(p.day, 10 + number, 5 * number))
            .text(p.bank)
            .integer(p.installments)
            .text(p.holder)
            .text(p.card)
            .text(std::to_string(700000 + number * 137))
            .text("85.105.12." + std::to_string(20 + number))
            .real(p.amount)
            .real(p.amount * (1 + 0.0199 * p.installments));
        if (p.announced)
            payment.integer(1);
        else
            payment.null();
        payment.row();
    }

    // Dealers pay their invoices on time: a collection settles whatever fell due more than the
    // warning's 30 days ago (tb_ayarlar VADE_GECMISGUN), so only the overdue account is warned.
    exec(context.erp, std::string(R"(
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,
                      PLASIYER_KODU, BORC, ALACAK)
SELECT h.CARI_KOD, date('now', 'localtime', '-31 days') || ' 15:00:00',
       date('now', 'localtime', '-31 days') || ' 00:00:00',
       'THS' || replace(h.CARI_KOD, '.', ''), 'Havale ile tahsilat', 'D',
       COALESCE(c.PLASIYER_KODU, ''), 0, ROUND(h.VADESI_GECEN - h.ODENEN, 2)
FROM (SELECT CARI_KOD,
             SUM(CASE WHEN date(COALESCE(VADE_TARIHI, TARIH))
                           < date('now', 'localtime', '-30 days') THEN BORC ELSE 0 END)
                 AS VADESI_GECEN,
             SUM(ALACAK) AS ODENEN
      FROM TBLCAHAR GROUP BY CARI_KOD) h
LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.CARI_KOD
WHERE h.VADESI_GECEN - h.ODENEN > 0 AND h.CARI_KOD <> ')") +
                          overdueAccount + "';");
    // The overdue account: an invoice due two months ago, unpaid, such that 18.750,00 TL of what
    // fell due is not paid.
    exec(context.erp, std::string(R"(
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU,
                      PLASIYER_KODU, BORC, ALACAK)
SELECT c.CARI_KOD, date('now', 'localtime', '-120 days') || ' 14:00:00',
       date('now', 'localtime', '-60 days') || ' 00:00:00', 'F00000000099999', 'Satış faturası',
       'B', COALESCE(c.PLASIYER_KODU, ''),
       ROUND(18750 + COALESCE((SELECT SUM(ALACAK) FROM TBLCAHAR h WHERE h.CARI_KOD = c.CARI_KOD), 0)
             - COALESCE((SELECT SUM(BORC) FROM TBLCAHAR h WHERE h.CARI_KOD = c.CARI_KOD
                           AND date(COALESCE(h.VADE_TARIHI, h.TARIH))
                               < date('now', 'localtime', '-30 days')), 0), 2),
       0
FROM TBLCASABIT c WHERE c.CARI_KOD = ')") +
                          overdueAccount + "';");
}

} // namespace server::demo
