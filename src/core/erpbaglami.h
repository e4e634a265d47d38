#pragma once

#include "platform/erp/erpkopru.h"

struct Session;
class TProperties;

// The ERP bridge as this installation and session use it.

// The embedded ERP on the installation's ERP file, or the vendor's library ([Connect]
// ErpKopru, see TProperties::gomuluErp).
erp::KopruAyarlari erpKopruAyarlari(const TProperties &properties);

// The company of the setting AktarimSirketi with the database login of the settings and the
// logged-in user's ERP login, for a branch.
erp::SirketGirisi erpSirketGirisi(const Session &session, int sube);
