#pragma once

#include "raporsayfasi.h"

class TProperties;

// Every report page of the stock, representative and sales-support areas.
QList<ReportPageSpec> raporKatalogu(const TProperties &properties);
