/*
 * Aging report entry point with an empty body that returns at once.
 */
#include "yaslandirma.h"

void YaslandirmaRaporu(Session &, QWidget *, const QString &) {}
