#include "yaslandirmaraporu.h"

// Filled by the aging report; nothing is printed until then.
void YaslandirmaRaporu(Session &, const QString &, QWidget *) {}
