#pragma once

class QWidget;
struct Session;

// Whether the session's update object reports a newer version on the update server than this
// program. Any failure answers false. Waits for the server in a local event loop.
bool GuncellemeVarMi(Session &session);

// The update wizard, modally. When the updater was started the program must end now; either
// way the login window then closes without a session.
void GuncellemeSihirbaziniAc(Session &session, QWidget *parent);
