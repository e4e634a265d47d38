#pragma once

class TfrmListeMain;
class TSiparisBakiyeSayfasi;
class TSiparisBakiyeIslemSayfasi;
class TMusteriSiparisBakiyeSayfasi;

// The balance operations in the main window: the balances tab (fetched each time it shows), the
// decisions tab under "Satış Destek" and the representative's tab under "Plasiyer".
void SiparisBakiyeBagla(TfrmListeMain &window);

// The pages, built on first use.
TSiparisBakiyeSayfasi &siparisBakiyeSayfasi(TfrmListeMain &window);
TSiparisBakiyeIslemSayfasi &siparisBakiyeIslemSayfasi(TfrmListeMain &window);
TMusteriSiparisBakiyeSayfasi &musteriSiparisBakiyeSayfasi(TfrmListeMain &window);
