#pragma once

#include <QDate>
#include <QString>

class TfrmListeMain;

// What the report pages open from their rows, on the main window.

// The product picture window for one product.
void UrunResmiAc(TfrmListeMain &window, const QString &stokKodu, const QString &stokAdi);
// The add-to-basket dialog for a product of a report list (source "liste").
void RaporSepeteEkle(TfrmListeMain &window, const QString &stokKodu);
// The invoice detail window of a document of the account.
void FaturaDetayAc(TfrmListeMain &window, const QString &faturaNo, const QString &cariKodu,
                   const QDate &tarih, const QString &cariIsim);
