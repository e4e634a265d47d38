#pragma once

#include <QString>

#include <optional>

class TfrmListeMain;

// Opens "Sipariş Kapatma" modally from a page of the main window (its modal hooks detached while
// the window is open). With a customer: the balance box checked, the customer entered and its
// lines with open "IPTAL" decisions fetched before the window shows.
void SiparisKapatmaAc(TfrmListeMain &window,
                      const std::optional<QString> &bakiyeIslemCarisi = std::nullopt);
void MarkaSiparisKapatmaAc(TfrmListeMain &window);

// The buttons "Sipariş Kapatma" and "Marka Bazında Sipariş Kapatma" on the page "İşlemler".
void SiparisKapatmaBagla(TfrmListeMain &window);
