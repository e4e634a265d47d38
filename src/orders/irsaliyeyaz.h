#pragma once

#include "platform/erp/erpkopru.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class GridModel;

namespace db {
class Connection;
}

// What the order merge window puts on a sales waybill, and how (the steps inside the
// transaction frame).

// One selected open order line, read from the line grid by column position.
struct IrsaliyeSatiri
{
    QString stokKodu;                // 4 "Stok Kodu"
    double kesilecek = 0;            // 10 "Kesilecek Miktar"
    double brutFiyat = 0;            // 11 "Brüt Fiyat"
    QString siparisNo;               // 1 "Belge No" (FISNO)
    int siparisSatirKey = 0;         // 2 "KN" (STRA_SIPKONT)
    QString aciklama;                // 15 "Açıklama": the system's order number
    std::array<double, 6> iskonto{}; // 16-21 "İsk 1" .. "İsk 6"
    double netFiyat = 0;             // 22 "Net Fiyat"
    int depoKodu = 1;                // 23 "Depo Kodu"
    QVariant incKeyNo;               // 24 INC_KEY_NO (balance-operation variant)
    QString ekAlan;                  // 26 "Ek Alan1", empty when null
    QDate vadeTarihi;                // 27 "Vade Tarih"
    int odemeGunu = 0;               // 28 "Vade Gün"
};

IrsaliyeSatiri irsaliyeSatiri(const GridModel &model, int row);

struct IrsaliyeBilgisi
{
    QString cariKodu;
    QDate tarih;
    bool isKosul = false; // the customer has a price condition (ISKOSUL)
    QString plasiyerKodu; // the customer record's representative
    // The order's extra explanations (TBLFATUEK), when the fetch found them.
    std::optional<std::array<QString, 14>> ekAciklama;
    QString projeKodu;              // empty unless ProjeAktif
    bool bakiyeIslemleri = false;   // "Sipariş Bakiye İşlemlerindekini getir"
    QString kapatanKullanici;       // the logged-in representative's code
    QList<IrsaliyeSatiri> satirlar; // in selection order
};

// Header, pricing mode and lines of the waybill: every line whose quantity to deliver is above
// 0, with its bookkeeping on dbSirket (the tb_siparis_temp entry removed, errors ignored and a
// non-numeric order number skipped; the balance decision closed in the balance variant).
void irsaliyeyiDoldur(erp::Belge &belge, bool subeKosulu, const IrsaliyeBilgisi &bilgi,
                      db::Connection &dbSirket);
