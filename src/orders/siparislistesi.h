#pragma once

#include <QWidget>

class DataGrid;
class QAction;
class TfrmListeMain;

// An account's order list: "Onaylanmamış Siparişler" (tab_bekleyensiparistakibi, orders not
// yet transferred, ONAY "H") or "Onaylanmış Siparişler" (tab_onaylanmissiparistakibi, ONAY "E").
// The orders (ap_Siparis) in the upper grid, the lines of the current order (ap_SiparisDetay,
// level "Stok Bilgileri", by product name) in the linked grid under it; read-only. The
// transferred list's menu puts an order's lines back into the basket.
class TSiparisListesi : public QWidget
{
    Q_OBJECT

public:
    // onay: "H" or "E".
    TSiparisListesi(TfrmListeMain &window, const QString &onay, QWidget *parent = nullptr);

    // Loads the working account's orders; the lines are read only when there are orders (an
    // empty order list leaves the line grid as it was). Nothing while no session is open;
    // database errors are thrown.
    void Ac();

    DataGrid *grid() const { return m_grid; }
    DataGrid *detayGrid() const { return m_detay; }
    // "Sipariş içeriğini sepete ekle" (transferred list only, else nullptr).
    QAction *sepeteEkleAction() const { return m_sepeteEkle; }
    // The current order's number; 0 when there is none.
    int seciliSiparisNo() const;

private:
    void sepeteEkle();

    TfrmListeMain &m_window;
    QString m_onay;
    DataGrid *m_grid = nullptr;
    DataGrid *m_detay = nullptr;
    QAction *m_sepeteEkle = nullptr;
};
