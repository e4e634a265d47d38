#pragma once

class TfrmListeMain;

// The return page (TabIade, toolbar "İade"): each showing records a return request for the
// working account (ap_IadeIstekKaydet) and, when the server gives a number, opens the return
// site (IadeUrl + "?iadegirisid=" + number) in the user's browser.
void IadeSayfasiBagla(TfrmListeMain &window);
// The request and the page, as the page's showing runs them.
void IadeTalebi(TfrmListeMain &window);
