#pragma once

#include "erpkopru.h"

#include "platform/db/resultset.h"
#include "platform/print/report.h"

namespace db {
class Connection;
}

// The print of a saved ERP document (the embedded ERP's print object): its header with the
// account's card and its lines, read from the ERP tables, laid out on the print layer.
namespace erp::gomulu {

struct BelgeBaskiVerisi
{
    BelgeTipi tip = BelgeTipi::SatisIrsaliyesi;
    db::ResultSet baslik; // one row: the document, the account's name and address
    db::ResultSet kalemler;
};

// Throws ErpHatasi when the document is not saved.
BelgeBaskiVerisi belgeBaskiVerisi(db::Connection &erp, BelgeTipi tip, const QString &belgeNo,
                                  const QString &cariKod);

// The document's layout: its header with the account's card, the lines, the totals.
print::Report belgeRaporu(const BelgeBaskiVerisi &veri);

// Preview, print dialog or PDF file (over the active window). Throws ErpHatasi when the PDF
// cannot be written.
void belgeyiBas(const BelgeBaskiVerisi &veri, BaskiHedefi hedef, const QString &pdfDosyasi);

} // namespace erp::gomulu
