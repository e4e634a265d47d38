#pragma once

// The reports of the print benchmark and demo.

#include "ordering/makbuzraporu.h"
#include "platform/print/report.h"

// A statement-like listing of `rows` movements: title, shaded column header, seven columns
// with dates and "%2.2n" amounts, a group per month with its totals, a summary and
// "Sayfa N / M" at the bottom.
print::Report sampleStatement(int rows);

// One receipt as "EXEC ap_BankaMakbuz :KOD" returns it, and the demo distributor.
db::ResultSet sampleReceipts();
MakbuzFirma sampleFirm();
