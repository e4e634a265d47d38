#pragma once

#include "ekstreraporu.h"

#include "platform/db/resultset.h"
#include "platform/print/report.h"

#include <QDate>
#include <QString>

class QWidget;
struct Session;

// The aging print of one account: the printed aging statement of ACariKodu, previewed over
// `parent`, or "Müşterinin borcu bulunmamaktadır." when the account owes nothing. Opened from
// the collections window, the statement page, the regional aging list and the order detail.
void YaslandirmaRaporu(Session &session, const QString &ACariKodu, QWidget *parent = nullptr);

// What the aging print shows beside its rows.
struct YaslandirmaBasligi
{
    CariBaslik cari;
    QString kosul;    // the account's condition code; empty for a dealer
    int gecikmeGun = 0;
    QDate odemeTarihi;
    double borcToplami = 0; // TOPLAM of the last row
};

// The layout `YaslandirmaReport`, A4 portrait: the account, one line per open item of
// ap_GetYaslandirma (dataset frxCariHareket), the total debt and the delay under them.
print::Report yaslandirmaRaporu(const db::ResultSet &rows, const YaslandirmaBasligi &baslik);
