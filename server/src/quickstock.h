#pragma once

#include "platform/db/resultset.h"

#include <QString>

namespace server {

class ProcedureCall;

// ap_HizliStok @METIN, @MARKA, @MUADILID (all text): the products of the equivalents
// maintenance. The criteria that are set narrow the list together: the text as the product
// search matches it (every folded word in code, manufacturer code, OEM numbers, name or brand),
// the brand (Turkish letters folded), the equivalence group number. Without any criterion the
// list is empty; a group number that is not a number is refused. Withdrawn products are listed
// too. Rows by stock code: IMG, STOK_KODU, STOK_ADI, URETICI_KODU, STOK_BAKIYE (every
// warehouse), SATIS1 (list price), MUADIL_KOD (the group, NULL for none), MARKA, GRUP_KODU,
// KOD_1..KOD_5, KULL1S..KULL8S.
QString quickStockParameters();
db::ResultSet runQuickStock(ProcedureCall &call);

} // namespace server
