#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// True when a window can be opened here: a widget application exists and this is its thread.
// Otherwise the text that would have been shown goes to the log and the answer is false.
bool canOpenWindows(const QString &text);

// Moves a top-level window to the centre of the desktop it is on.
void centreOnDesktop(QWidget *window);

// Lets a window without a title bar be dragged by any spot its children leave to it (the
// mouse presses and moves that reach the window itself).
void dragByFreeSpots(QWidget *window);

// Upper-cases what is typed into an edit (with the Turkish letters: "i" becomes "İ"), keeping
// the cursor where it was.
void forceUpperCase(QLineEdit *edit);
