#pragma once

#include "platform/db/resultset.h"
#include "platform/print/report.h"

// The printed invoice `FaturaReport`, A4 portrait: the header row of qryFatura (`fatura`, row
// 0) as variables, one line per invoice line (`satirlar`, qryFaturaSatir with ISK1), under them
// "YALNIZ : " and the amount in words at the left and the totals at the right, "P09-FROI" and
// the page number at the bottom.
print::Report faturaRaporu(const db::ResultSet &fatura, const db::ResultSet &satirlar);
