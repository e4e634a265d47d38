/*
 * Both calls do nothing, GuncellemeVarMi answering false, when the session has no WebUpdate
 * object.
 */
#include "guncellemekontrol.h"

#include "core/session.h"
#include "platform/update/webupdate.h"
#include "platform/update/wizard/updatewizard.h"

bool GuncellemeVarMi(Session &session)
{
    return session.WebUpdate && session.WebUpdate->NewVersionCheck();
}

void GuncellemeSihirbaziniAc(Session &session, QWidget *parent)
{
    if (session.WebUpdate)
        runUpdateWizard(*session.WebUpdate, parent);
}
