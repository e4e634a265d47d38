#pragma once

#include <QWidget>

class DataGrid;
class TfrmListeMain;
class TSanalPos;

// "Pos Makbuzları": the card payments of the working account ("EXEC ap_BankaMakbuz :KOD"),
// loaded each time the page is shown, the last one current. A double click on a receipt, or
// the menu entry "Sanal Pos Makbuz", previews that receipt; "Muafakatname" does nothing.
class TPosMakbuzSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TPosMakbuzSayfasi(TfrmListeMain &window, QWidget *parent = nullptr);

    void Yukle();
    // The receipt preview of the current receipt, when there is one.
    void MakbuzGoster();

    DataGrid *grid() const { return m_grid; }

private:
    TfrmListeMain &m_window;
    DataGrid *m_grid = nullptr;
};

// The receipts page, built into "tabPosMakbuz" when it was not yet.
TPosMakbuzSayfasi &posMakbuzSayfasi(TfrmListeMain &window);
void PosMakbuzBagla(TfrmListeMain &window, TSanalPos &sanalPos);
