#pragma once

#include <QString>
#include <QWidget>

class DataGrid;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class TfrmListeMain;
struct Session;

// The account movement page tabCariHareket: the working account's statement in
// grdCarihareketView with its debit, credit and balance totals, "Cari Hesap Getir",
// "Cari Hesap Yazdır", "Önceki Sene ", "Yaşlandırma Hesapla", the grid's "Excel'e Aktar", the
// e-document or invoice detail on a double click, and the password gate of dealers.
class TCariHareketSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TCariHareketSayfasi(TfrmListeMain &window);

    DataGrid *grid() const { return m_grid; }
    // The totals as shown (0 when empty).
    double borcToplami() const { return m_borc; }
    double alacakToplami() const { return m_alacak; }
    double bakiye() const { return m_bakiye; }
    QString bakiyeBasligi() const;

    // "Cari Hesap Getir": ap_CariHareket for the working account.
    void btnCariHesapClick();
    // "Önceki Sene ": last year's statement of the working account.
    void btnOncekiSeneClick();
    void grdCarihareketViewCellDblClick(const QModelIndex &index);
    // The gate: asks a dealer's password once per visit to the Finance area; true when the page
    // may stay.
    bool tabCariHareketShow();
    // A visit to the Finance area begins or ends: the password is asked again.
    void girisSifirla() { m_tag = 0; }
    int tag() const { return m_tag; }
    // The grid and the totals emptied (the working account changed).
    void temizle();

private:
    void toplamlariGoster(double borc, double alacak);
    QLineEdit *toplamKutusu(const char *name);

    TfrmListeMain &m_window;
    DataGrid *m_grid = nullptr;
    QLineEdit *m_numBorc = nullptr;
    QLineEdit *m_numAlacak = nullptr;
    QLineEdit *m_numBakiye = nullptr;
    QGroupBox *m_grpBakiye = nullptr;
    double m_borc = 0;
    double m_alacak = 0;
    double m_bakiye = 0;
    int m_tag = 0;
};

// The page of the main window, built on first use.
TCariHareketSayfasi &cariHareketSayfasi(TfrmListeMain &window);

// The printed statement of any account ("EXEC ap_CariHareketDokumu"): previewed over `parent`;
// nothing when the account has no rows.
void CariHesapDokumu(Session &session, const QString &cariKodu, QWidget *parent);
