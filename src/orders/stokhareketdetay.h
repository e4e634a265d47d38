#pragma once

#include <QDialog>

class GridRow;

// "Stok Hareket Detay": one movement of the account window: prices, VAT rate, representative,
// note, type, document numbers, the six sales discounts, the free-goods discount and the
// payment days.
class TFrmStokHareketDetay : public QDialog
{
    Q_OBJECT

public:
    TFrmStokHareketDetay(const GridRow &row, QWidget *parent = nullptr);
};
