#pragma once

#include <QString>

// Chooses, once at start, the folder the program writes into (see dataDirectory()): the program
// folder when the program may write there; the user's data folder (AppDataLocation, created
// here) when the program folder is not writable or belongs to the system's package (under /usr/
// or marked ".package-managed", as the automatic update reads it). Returns the folder, or an
// empty text when the user's data folder cannot be made (the program folder stays in use).
QString chooseDataDirectory(const QString &programDir);

// The user's data folder of the program, also when asked from one of its tools: the
// AppDataLocation of the application "Orvendo" (~/.local/share/Orvendo on Linux). Not created.
QString userDataDirectory();
