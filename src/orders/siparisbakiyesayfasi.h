#pragma once

#include <QWidget>

#include <functional>

class DataGrid;
class GridModel;
class QAction;
class QDateEdit;
class TfrmListeMain;

// The balances tab (tab_SiparisBakiye): the account's open ERP order balances between two
// days, the way into the balance decisions, and a balance taken back into the basket.
class TSiparisBakiyeSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TSiparisBakiyeSayfasi(TfrmListeMain &window);

    // "Getir": the balances of the logged-in account; the number of rows (0 with nobody
    // logged in).
    int Getir();
    // "Sipariş İşlemleri": the decision window over every row of the list.
    void SiparisIslemleri();
    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)": the question, then for the current row
    // an "IPTAL" decision and a basket line in one transaction.
    void SepeteEkle();
    // "Takip Listesine Ekle": the watch-list window for the current row's product.
    void TakipListesineEkle();

    bool listeAcik() const { return m_listeAcik; }
    DataGrid *grid() const { return m_grid; }
    GridModel &model() const;
    // Shows the balance column as the product grid does.
    void bakiyeKolonunuUygula();

    // The watch list's window for a product.
    std::function<void(const QString &stokKodu, const QString &stokAdi)> takipListesi;
    // Refreshes the basket after a balance went into it.
    std::function<void()> sepetYenile;

private:
    TfrmListeMain &m_window;
    QDateEdit *m_dtBaslangic = nullptr;
    QDateEdit *m_dtBitis = nullptr;
    DataGrid *m_grid = nullptr;
    bool m_listeAcik = false;
};
