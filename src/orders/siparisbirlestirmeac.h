#pragma once

#include <QString>

#include <optional>

class QWidget;
class TfrmListeMain;
struct Session;

// Opening the order merge and waybill window (TfrmSiparisBirlestirme).

// What an opener fills in before the window shows: the customer is entered, the balance box
// set, the customer check run and the lines fetched (order detail after a transfer, balance
// decisions "SEVK", the ready-to-ship report).
struct IrsaliyeAcilisi
{
    QString cariKodu;
    bool bakiyeIslemleri = false;
};

// Opens the window modally over parent, empty or pre-filled.
void SiparisBirlestirmeAc(Session &session, QWidget *parent,
                          const std::optional<IrsaliyeAcilisi> &acilis = std::nullopt);

// The same from a page of the main window: its modal hooks are detached while the window is
// open and attached again afterwards, also after an error.
void SiparisBirlestirmeAc(TfrmListeMain &window,
                          const std::optional<IrsaliyeAcilisi> &acilis = std::nullopt);

// The button "Sipariş İrsaliyeleştirme" (btnSiparisIrsaliye) on the page "İşlemler".
void SiparisIrsaliyeBagla(TfrmListeMain &window);
