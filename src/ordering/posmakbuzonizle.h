#pragma once

class QWidget;

namespace db {
class ResultSet;
}

// The preview of one card-payment receipt (a row of ap_BankaMakbuz) in the report preview.
void PosMakbuzuOnizle(QWidget *parent, const db::ResultSet &rows, int row);
