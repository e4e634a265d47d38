#pragma once

#include "core/sessionfeatures.h"
#include "support/errorcapture.h"

class CredentialStore;
class TDataListeModul;
class TfrmListeMain;

// The features' own functions at their places in the main window's sequences (creation,
// start-up, account change, close), the login window first. sifreKasasi: where the login
// window keeps a remembered password; nullptr: the operating system's store.
SessionFeatures oturumOzellikleri(CredentialStore *sifreKasasi = nullptr);

// Where the error capture meets this program: the reconnect test of the data module, the main
// window as owner and caption, the company and account of the session, the mail settings of
// Ayarlar.ini, and "Çıkış" ending the program.
ErrorCaptureContext hataBaglami(TfrmListeMain &window, TDataListeModul &dataModule);

// Every exception that escapes an event handler or a timer, and every error the main window
// catches in its start-up, goes to the capture (a lost connection to the reconnect test). The
// capture must outlive the window; removeErrorCapture() undoes this.
void installErrorCapture(ErrorCapture &capture, TfrmListeMain &window);
void removeErrorCapture(TfrmListeMain &window);
