#pragma once

#include "platform/db/resultset.h"
#include "platform/erp/erpkopru.h"
#include "platform/print/report.h"

#include <QString>

#include <optional>

class QWidget;
struct Session;

namespace db {
class Connection;
}

// The system's own print of a waybill, "S İ P A R İ Ş  K O N T R O L  F İ Ş İ": what to pick
// for the waybill, by shelf, with the orders it delivers.

struct KontrolFisiVerisi
{
    db::ResultSet baslik;      // one row: the waybill, the customer's card, ACIK4, ACIK8-10
    db::ResultSet satirlar;    // by shelf, then stock code
    QString siparisNumaralari; // the orders delivered, joined by single blanks
    QString siparisTarihi;     // the date of the last of them, as date-time text
    QString yazdiran;          // the user's code
};

// The sheet's data from dbNetsis; nothing when the waybill has no header row.
std::optional<KontrolFisiVerisi> kontrolFisiVerisi(db::Connection &dbNetsis, const QString &belgeNo,
                                                   const QString &cariKodu,
                                                   const QString &yazdiran);

// The sheet's layout: page header with the waybill and its customer, one band per line (by
// shelf), "NOTLAR:" with the order's notes, "Sayfa N / M".
print::Report kontrolFisiRaporu(const KontrolFisiVerisi &veri);

// The sheet on the print layer: preview, the print dialog, or a PDF file. Throws
// std::runtime_error when the PDF cannot be written.
void kontrolFisiniBas(const KontrolFisiVerisi &veri, erp::BaskiHedefi hedef,
                      const QString &pdfDosyasi = QString(), QWidget *parent = nullptr);

// The print of the waybill window: dbNetsis reconnected if needed; no header row: the caution
// "Sipariş bulunamadı tekrar kontrol ediniz..." and no print; otherwise the print dialog.
void KontrolFisiBas(Session &session, const QString &belgeNo, const QString &cariKodu,
                    QWidget *parent = nullptr);
