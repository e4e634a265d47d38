#pragma once

class TfrmListeMain;

// The stock-movement entries of the product grid's menu: "Cari Bazda Stok Hareket"
// (mmStokHareket, Ctrl+W) and "Stok Hareket" (mmTumStokHareket, Ctrl+Q; hidden unless the
// build shows it). Each opens its window for the product of the grid's current row, only when
// the list has rows; an entry triggered with a product in its data ({code, name}, as the
// equivalents window does) opens it for that product.
void StokHareketBagla(TfrmListeMain &window);
