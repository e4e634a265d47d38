#pragma once

class QString;
class ReportPage;
class TfrmListeMain;

// The report pages' part in the session start-up.

// Builds every report page into its sub-page (at the main window's creation).
void RaporKolonlariHazirla(TfrmListeMain &window);
// After the settings: the representative pickers filled, the default dates and the columns the
// role set-up decided.
void PlasiyerListeleriniYukle(TfrmListeMain &window);

// The report page that fills a sub-page ("tabBugunGiren"); nullptr when there is none.
ReportPage *raporSayfasi(TfrmListeMain &window, const QString &tab);
