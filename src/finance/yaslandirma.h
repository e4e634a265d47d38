#pragma once

#include <QString>

class QWidget;
struct Session;

// The aging report of an account's debts ("Borç Yaşlandırma Listesi"), shown modally over
// parent. The order detail window opens it from its finance group and before an accounting
// approval. Not built yet: it returns at once.
void YaslandirmaRaporu(Session &session, QWidget *parent, const QString &cariKodu);
