#pragma once

// The demo database and main window the master-data tests share; main() of tst_anaveri makes
// it once for every test class.

#include "tests/fixtures/demooturumu.h"

DemoOturumu &anaVeriOturumu();

inline QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The test classes of the other files, run by main().
int tamamlayiciTestleri(int argc, char **argv);
int robotTestleri(int argc, char **argv);
