#pragma once

#include <QString>

// The remote-support program, started by name.
QString uzaktanYardimProgrami();
// Starts it, shown normally, without waiting; a failure to start is not reported.
void uzaktanYardimBaslat();
