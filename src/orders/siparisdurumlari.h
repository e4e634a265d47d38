#pragma once

#include "platform/ui/grid/iconmarkers.h"

#include <QString>
#include <QVariant>

#include <memory>

// The states of an order as the order lists show them, and the rules that hang on the lock state.

// "İşlem Durumu": an icon and a text per processing state (onaylanmis): "H" "Beklemede", "E"
// "Aktarildi", "X" "Hata Aktarılamadı".
std::shared_ptr<const IconMarkerMap> islemDurumuSimgeleri();
// "Kilit": the lock icon for "E", nothing for any other value.
std::shared_ptr<const IconMarkerMap> kilitSimgeleri();

// Only an order whose lock state is exactly "H" may be opened; empty, null or any other value
// counts as locked.
bool siparisAcilabilir(const QVariant &kilitli);
// The lock window locks an order whose given state is not "E" and unlocks one that is.
bool kilitlemeMi(const QVariant &kilitli);
// The lock window's caption: "Sipariş Kilit Aç" when the given state is not "H", else
// "Sipariş Kilitle". (An order with an empty state is therefore locked under the caption
// "Sipariş Kilit Aç", as the two rules give it.)
QString kilitPencereBasligi(const QVariant &kilitli);
