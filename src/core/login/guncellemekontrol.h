#pragma once

// Whether the update kit reports a newer version than this program. When it does, the login
// window runs the update wizard instead of the login and closes without a session.
bool GuncellemeVarMi();
