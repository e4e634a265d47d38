#pragma once

class TfrmListeMain;

// The small windows on the main window's helper buttons and shortcut: "Zelkor Yazılım" (about),
// "Uzaktan Yardım" (remote-support program), "Kısayol Tuşları" (key help) and the calculator
// (ackCalculator, Ctrl+H). Called once, when the window is created.
void KucukPencereleriBagla(TfrmListeMain &window);
