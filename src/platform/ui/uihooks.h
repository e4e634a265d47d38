#pragma once

// Connects the window-free helpers of core/common to windows: IniOku's read failure is shown
// in a system message box ("Ini dosyadan okunamadı", caption "Hata", error icon). Called once
// at program start.
void installUiHooks();
