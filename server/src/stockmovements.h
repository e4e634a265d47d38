#pragma once

#include "platform/db/resultset.h"

#include <QString>

namespace server {

class ProcedureCall;

// ap_GetStokHareket @STOKKODU, @SUBEKODU, @YIL, @PLASIYERKODU: the stock movements of a product
// in one ERP year, for the branch @SUBEKODU. @YIL is the year's movement table as TB_STOKTABLO
// lists it (SIRKET); a value that is not listed there, or not a plain table name, is refused
// before any SQL is built from it. Type 'N' lines are left out. @PLASIYERKODU, the login code
// of a representative, keeps the movements to the accounts of the representatives that login
// serves (tb_plasiyerkisit; a login without rows there, and NULL, see every account). Rows in
// date order with the columns of the movement table and KDVLI (net price with VAT),
// CLC_GIRIS_MIK and CLC_CIKIS_MIK (incoming and outgoing quantity), ACIKLAMA (the account's
// title, else the line's note) and BAKIYE (the quantity, positive in, negative out).
QString stockMovementParameters();
db::ResultSet runStockMovements(ProcedureCall &call);

// True when a text may stand in SQL as a table name: letters, digits and '_', not starting
// with a digit.
bool isPlainTableName(const QString &name);

} // namespace server
