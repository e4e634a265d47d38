#pragma once

#include <QList>

class QString;
class ReportPage;
class TfrmListeMain;

// The report pages' part in the session start-up.

// Prepares the report pages at the main window's creation: each page is built into its
// sub-page when the sub-page first comes into view, or when it is first looked up.
void RaporKolonlariHazirla(TfrmListeMain &window);
// After the settings: the representative pickers filled, the default dates and the columns the
// role set-up decided.
void PlasiyerListeleriniYukle(TfrmListeMain &window);

// The report page that fills a sub-page ("tabBugunGiren"), built when it was not yet; nullptr
// when the sub-page has none.
ReportPage *raporSayfasi(TfrmListeMain &window, const QString &tab);
// Every report page of the window, built when they were not yet.
QList<ReportPage *> raporSayfalari(TfrmListeMain &window);
