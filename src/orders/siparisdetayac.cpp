#include "siparisdetayac.h"

#include "siparisdetay.h"

#include "core/listemain.h"
#include "core/modalhooks.h"

void SiparisDetayAc(TfrmListeMain &window, int siparisNo)
{
    if (!window.session().SessionOpen || !window.dataModule())
        return;
    // The window's own message and waybill windows are modal over it: the main window's
    // hooks stay off while it is open.
    const ModalHooksOff hooksOff(window);
    TFrmSiparisDetay form(window.session(), siparisNo, &window);
    // An order without lines shows an empty window, as one that could not be read.
    form.yukle();
    form.exec();
}
