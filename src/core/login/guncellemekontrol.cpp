#include "guncellemekontrol.h"

bool GuncellemeVarMi()
{
    // The update feature fills this in (check of the update control file and its wizard).
    return false;
}
