#pragma once

#include <QWidget>

#include <functional>

class DataGrid;
class GridModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TfrmListeMain;

// The basket totals from the output parameters of ap_Sepet.
struct SepetToplamlari
{
    double brutTutar = 0;
    double satirIsk = 0;
    double toplamIsk = 0;
    double kdv = 0;

    double araToplam() const { return brutTutar - toplamIsk; }
    double genelToplam() const { return brutTutar - toplamIsk + kdv; }
};

// The basket page tabSepet: the working account's basket (the user's own lines or the whole
// basket, rdoSepet) with prices and totals worked out by the server, the "Onay" ticks, line and
// basket deletion, the order note and the delivery-point choice above "Sipariş Gönder".
class TSepetSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TSepetSayfasi(TfrmListeMain &window, QWidget *parent = nullptr);

    // Opens (or reopens) the basket, keeping the current line where it still exists.
    void Ac();
    bool tumSepet() const;
    void setTumSepet(bool tumu);
    // "Tümünü Seç": every shown line ticked (true) or cleared.
    void TumunuSec(bool secili);
    // "Satır Sil" on the current line and "Tüm Sepeti Sil", both after a question.
    void SatirSil();
    void TumSepetiSil();
    // A double click on the current line's cell of the given column.
    void hucreCiftTiklandi(int row, int column);

    const SepetToplamlari &toplamlar() const { return m_toplamlar; }
    DataGrid *grid() const { return m_grid; }
    GridModel *model() const { return m_model; }
    QPlainTextEdit *notlar() const { return m_memNotlar; }
    QGroupBox *sevkiyatYeri() const { return m_rdoSevkiyatYeri; }
    QPushButton *siparisGonderButonu() const { return m_btnSiparisGonder; }

    // The equivalents window for a group key; true when it added a line. Filled by the
    // product windows.
    std::function<bool(const QString &muadilKod)> muadilPenceresi;

signals:
    // "Sipariş Gönder" was pressed (the button is enabled by whoever sends the order).
    void siparisGonder();
    // The basket was opened; its number of lines.
    void acildi(int satirSayisi);

private:
    void setupUi();
    void setupGrid();
    void toplamlariGoster();
    void sevkiyatYerleriniDoldur();
    void onayYaz(const QModelIndex &index, const QVariant &value);
    void satirDegistir(int row);
    void resimAc(int row);

    TfrmListeMain &m_window;
    SepetToplamlari m_toplamlar;
    bool m_aciliyor = false;
    bool m_ipuclariKuruldu = false;

    QRadioButton *m_rdoKullanici = nullptr;
    QRadioButton *m_rdoTumu = nullptr;
    QCheckBox *m_chkTumunuSec = nullptr;
    DataGrid *m_grid = nullptr;
    GridModel *m_model = nullptr;
    QLabel *m_lblBrut = nullptr;
    QLabel *m_lblIskonto = nullptr;
    QLabel *m_lblAraToplam = nullptr;
    QLabel *m_lblKdv = nullptr;
    QLabel *m_lblGenelToplam = nullptr;
    QLabel *m_lblSatirIsk = nullptr;
    QPlainTextEdit *m_memNotlar = nullptr;
    QGroupBox *m_rdoSevkiyatYeri = nullptr;
    QPushButton *m_btnSiparisGonder = nullptr;
    QPushButton *m_btnTumSepetiSil = nullptr;
};

// The basket page of the main window, built on first use.
TSepetSayfasi &sepetSayfasi(TfrmListeMain &window);
// Runs `kur` on the basket page once it is built: now when it is, else when it gets built.
void sepetKurulunca(TfrmListeMain &window, std::function<void(TSepetSayfasi &)> kur);
// The basket page's part in the window: the page, Enter and double click on the product grid
// (add to the basket), opening on show, and the open-basket lookups.
void SepetBagla(TfrmListeMain &window);
// Reopens the basket when its page is showing (the working account changed).
void SepetYenile(TfrmListeMain &window);
