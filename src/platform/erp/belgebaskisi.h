#pragma once

#include "erpkopru.h"

#include "platform/db/resultset.h"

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

// Preview, print dialog or PDF file.
void belgeyiBas(const BelgeBaskiVerisi &veri, BaskiHedefi hedef, const QString &pdfDosyasi);

} // namespace erp::gomulu
