#pragma once

#include <QString>

// The remote-support program, started by name.
QString uzaktanYardimProgrami();
// Starts the copy in the program's folder, shown normally, without waiting; never one found on
// the path. False when there is none or it did not start (nothing is reported).
bool uzaktanYardimBaslat();
