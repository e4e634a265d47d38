#pragma once

#include "platform/update/webupdate.h"

class TfrmListeMain;
class TProperties;

// The automatic update's part in the session start-up.

// The update object's settings: section [Update] of Ayarlar.ini, written by orvendo-config.
//   Address   https address of the update server (enciphered like [Connect] Host)
//   User      account of the update server (enciphered like [Connect] User)
//   Password  its password (enciphered like [Connect] Password)
//   CaFile    CA certificates of a private server, relative to the program folder or absolute
// Empty by default: no update is offered until an installation sets the address.
update::WebUpdateConfig guncellemeAyarlari(const TProperties &properties);

// Creates and configures the main window's update object; a bad setting shows "Hata : " and
// the reason, and the start goes on without updates.
void GuncellemeAyarla(TfrmListeMain &window);
// The wizard after a version mismatch; true when the updater was started.
bool GuncellemeSihirbazi(TfrmListeMain &window);
