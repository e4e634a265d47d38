#pragma once

class TfrmListeMain;

// The master-data buttons of the "İşlemler" page (sales support): "Muadil Ürün Tanımlama",
// "Tamamlayıcı Ürün Tanımlama" and "Robot Kelime Kayıtları", each opening its maintenance
// window modally over the main window.
void AnaVeriIslemleriniEkle(TfrmListeMain &window);
