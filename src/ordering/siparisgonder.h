#pragma once

#include <QString>

class TfrmListeMain;

// The delivery point chosen in the basket's "Sevkiyat Yeri": its caption, SUBEKODU (the first
// character of its value) and DEPOKODU (its warehouse code).
struct SecilenSevkiyatYeri
{
    QString subeAdi;
    QString subeKodu;
    int depoKodu = 0;
};

// "Sipariş Gönder" (action actHemenSiparis on the basket page): the submission of the ticked
// basket lines, in this order, every refusal ending it with nothing written:
//  1. the working account reloaded (the basket reopens with it);
//  2. no right to send orders: "Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız
//     bulunmamaktadır..";
//  3. a dealer below the minimum order amount: the setting's message;
//  4. below the free-shipping threshold: the order carries the shipping cost (NAKLIYE) when
//     the user answers the setting's question with yes, else it stops;
//  5. several delivery points: "Sipariş <point> geçilecek eminmisiniz?";
//  6. (a tick is written the moment it is clicked: none is pending here);
//  7. the overdue-debt warning, which only informs;
//  8. the account locked for invoices or for everything: the setting's message;
//  9. nothing ticked: "Sipariş geçmek için en az bir tane stok işaretlemelisiniz...";
// 10. the server decides whether the order is paid first (ap_OdemeyeYonlendir): then a payment
//     request and the payment page, and no order;
// 11. the shipping window (TfrmSiparisBilgi); closed without "Tamam" it stops;
// 12. ap_SiparisKaydetDepo: "Sipariş Başarıyla Kaydedildi", the note emptied and the basket
//     reopened; or "Sipariş Kaydedilemedi".
void HemenSiparis(TfrmListeMain &window);

// The action and the basket's button taken over (enabled; disabled while a submission runs).
void SiparisGonderBagla(TfrmListeMain &window);

// The delivery point of the basket page (empty values when there is none).
SecilenSevkiyatYeri secilenSevkiyatYeri(TfrmListeMain &window);
