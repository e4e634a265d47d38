#pragma once

#include <QDate>
#include <QWidget>

class DataGrid;
class QPushButton;
class TarihKutusu;
class TfrmListeMain;

// The page "Tahsilat Listesi" (tabTahsil) of the representative area: visits with their
// collected totals over a date range, and the collections form for a listed visit or for the
// working account today.
class TTahsilatListesi : public QWidget
{
    Q_OBJECT

public:
    explicit TTahsilatListesi(TfrmListeMain &window, QWidget *parent = nullptr);

    // "Getir": "EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT".
    void btnTahsilatGetirClick();
    // "Tahsilat Kaydet": the form of the working account for today.
    void btnTahsilatKayitClick();
    // A double click on a row: the form of that row's account and day.
    void grdUListesiViewDblClick();

    DataGrid *grid() const { return m_grid; }
    void setTarihler(const QDate &baslangic, const QDate &bitis);

private:
    void formuAc(const QString &cariKod, const QString &cariIsim, const QDate &tarih);

    TfrmListeMain &m_window;
    TarihKutusu *m_dtBaslangic = nullptr;
    TarihKutusu *m_dtBitis = nullptr;
    QPushButton *m_btnGetir = nullptr;
    QPushButton *m_btnKaydet = nullptr;
    DataGrid *m_grid = nullptr;
    bool m_getirildi = false;
};
