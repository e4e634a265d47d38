#pragma once

#include <QString>

class QWidget;
struct Session;

// The aging print of one account: the printed aging statement of ACariKodu, previewed over
// `parent`, or "Müşterinin borcu bulunmamaktadır." when the account owes nothing. Opened from
// the collections window, the statement page, the regional aging list and the order detail.
void YaslandirmaRaporu(Session &session, const QString &ACariKodu, QWidget *parent = nullptr);
