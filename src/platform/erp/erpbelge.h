#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace erp {

// Document kinds as the ERP numbers them when a document, a number or a print is asked for.
enum class BelgeTipi {
    MusteriSiparisi = 7, // customer order: TBLSIPAMAS / TBLSIPATRA, FTIRSIP '6'
    SatisIrsaliyesi = 2, // sales waybill: TBLFATUIRS / TBLSTHAR, FTIRSIP '3'
};

// The FTIRSIP of the kind's rows in the ERP tables: "6" or "3".
QString ftirsip(BelgeTipi tip);

// A failure inside the ERP, with the ERP's own text. Secrets never appear in it.
class ErpHatasi : public std::runtime_error
{
public:
    explicit ErpHatasi(const QString &text);
    QString text() const { return QString::fromUtf8(what()); }
};

// The header of a document as the bridge fills it. Which fields an operation sets is the
// operation's business; the ERP keeps the rest at its defaults.
struct BelgeBaslik
{
    QString belgeNo; // FATIRS_NO, 15 characters; empty: numbered at the save
    QString cariKod; // CARI_KODU
    QDate tarih;     // TARIH
    // The four further dates of the document.
    QDate fiiliTarih;                   // FIILI_TARIH: the actual (shipping) date
    QDate siparisTeslimTarihi;          // SIPARIS_TEST: the delivery date
    QDateTime kayitTarihi;              // KAYITTARIHI (null: the moment of the save)
    QDateTime duzeltmeTarihi;           // DUZELTMETARIHI
    QDateTime duzenlemeSaati;           // DUZENLEME_SAATI: the issue time (waybill)
    int basimSayisi = 0;                // BASIM_SAYISI: the numeric value a waybill sets to 0
    QString plasiyerKodu;               // PLA_KODU: the representative of the document
    QString projeKodu;                  // PROJE_KODU
    QString aciklama;                   // ACIKLAMA: the system's order number on an order
    std::array<QString, 14> ekAciklama; // ACIK1 .. ACIK14 (TBLFATUEK); index 0 is ACIK1
    double navlun = 0;                  // freight amount (NAVLUN)
    QString firmaIsareti;               // the firm flag "E" of one distributor (FIRMA_ISARETI)
};

// One line of a document (IFatKalem). Added by stock code; the ERP prices it at once from its
// own data (erpFiyati, and under condition pricing the condition's discount 1, payment days and
// due date); the caller then sets what its operation writes.
struct Kalem
{
    QString stokKodu;                // given when the line is added
    double miktar = 0;               // STHAR_GCMIK
    double brutFiyat = 0;            // STHAR_BF
    std::optional<double> netFiyat;  // STHAR_NF; none: gross price after the six discounts
    std::array<double, 6> iskonto{}; // the six successive discounts, percent
    double kdvOrani = 0;             // VAT percent (orders; a waybill takes the stock card's)
    int depoKodu = 1;                // DEPO_KODU
    QString ekAlan;                  // line note (EKALAN)
    QDate vadeTarihi;                // VADE_TARIHI
    int odemeGunu = 0;               // STHAR_ODEGUN
    QString siparisNo;               // STHAR_SIPNUM: the order a waybill line delivers
    int siparisSatirKey = 0;         // STRA_SIPKONT of that order line
    QString projeKodu;               // PROJE_KODU
    // Price fields an order line may be given from the read-back price (LISTE_FIAT,
    // STHAR_DOVFIAT, CARPAN_FIAT).
    double listeFiyati = 0;
    double dovizFiyati = 0;
    double carpanliFiyat = 0;

    // Read back: the net unit price the ERP determined for the line when it was added.
    double erpFiyati = 0;

    // The net unit price that is saved: netFiyat, else the gross price after the discounts.
    double kaydedilecekNetFiyat() const;
};

} // namespace erp
