#pragma once

class TfrmListeMain;

// Opens the order detail window TFrmSiparisDetay modally for the order and returns when it
// closes. The approval list calls it for an order that is not locked.
void SiparisDetayAc(TfrmListeMain &window, int siparisNo);
