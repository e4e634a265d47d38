#pragma once

#include "aramagecmisi.h"
#include "aramakriterleri.h"

#include <QWidget>

class DataGrid;
class GridModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDovizPaneli;
class TIskontoPaneli;
class TLejant;
class TfrmListeMain;

// The search page: the search panel pnlSearchNew with every criterion above the product grid
// grdArama. "Bul" runs the list procedure for the working account, writes the search log and
// keeps the criteria in the history; Enter on a grid row asks for the product in the basket.
class TAramaSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TAramaSayfasi(TfrmListeMain &window, QWidget *parent = nullptr);

    // Pick lists of the panel, after login: suppliers, vehicle makes and main categories.
    void ListeleriYukle();
    // Sub-category 2, for the builds that show it.
    void AltKategori2Yukle();

    // The search ("Bul"); false when it did not run (no right, no criterion).
    bool Ara();
    // "Temizle": every criterion emptied, the result closed, the history cursor at the start.
    void Temizle();
    // "<": the previous search's criteria back into the panel (not run).
    void OncekiArama();
    // The list or catalogue view; the search runs at once.
    void GorunumDegistir();
    // The equivalents of a product by their group key (kept out of the history).
    void MuadilAra(const QString &muadilKod);
    // The products of a complementary group by their key " ('KOD1','KOD2')".
    void TamamlayiciAra(const QString &anahtar);
    // "FIRSAT ÜRÜNLERİNİ GETİR".
    void FirsatUrunleri();

    AramaKriterleri kriterler() const;
    bool kriterVar() const { return ::kriterVar(kriterler()); }
    AramaGecmisi &gecmis() { return m_gecmis; }
    QString procedure() const { return m_procedure; }
    GridModel *model() const { return m_model; }
    DataGrid *grid() const { return m_grid; }
    TIskontoPaneli *iskontoPaneli() const { return m_pnlIskonto; }
    TLejant *lejant() const { return m_lejant; }
    TDovizPaneli *dovizPaneli() const { return m_doviz; }
    // The side panel shown or hidden (F12); when shown it follows the current row.
    void iskontoPaneliDegistir();

signals:
    // Enter on a row of the grid, or a double click outside the markers that open their own
    // windows: the row's product to the basket (model row).
    void sepeteEkle(int row);
    // The supplier label was clicked: the supplier window opens; when it closes with a
    // supplier in the box, the search runs.
    void tedarikciListesi();
    // A search finished and its rows are in the grid.
    void aramaBitti(int rowCount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void setupGrid();
    void anaKategoriDegisti();
    void aracMarkaDegisti();
    void geriYaz(const AramaGecmisKaydi &kayit);
    AramaGecmisKaydi gecmisKaydi() const;
    void aramaSekmesiniGoster();
    void iskontoPaneliGuncelle();
    QString stokBilgisi(const QString &stokKodu) const;

    TfrmListeMain &m_window;
    AramaGecmisi m_gecmis;
    QString m_procedure = QStringLiteral("ap_Liste");
    int m_gorunum = 0; // 0 list, 1 catalogue

    QLineEdit *m_edtHizliArama = nullptr;
    QComboBox *m_cmbMarka = nullptr;
    QLabel *m_lblMarka = nullptr;
    QComboBox *m_cmbAna = nullptr;
    QComboBox *m_cmbAlt1 = nullptr;
    QComboBox *m_cmbAlt2 = nullptr;
    QComboBox *m_cmbAracMarka = nullptr;
    QComboBox *m_cmbModel = nullptr;
    QComboBox *m_cmbDurum = nullptr;
    QLineEdit *m_edtMuadil = nullptr;
    QLineEdit *m_edtTamamlayici = nullptr;
    QLineEdit *m_edtOrjinalKodu = nullptr;
    QLineEdit *m_edtGrupKodu = nullptr;
    QCheckBox *m_chkKmp = nullptr;
    QCheckBox *m_chkYeni = nullptr;
    QCheckBox *m_chkLDYedek = nullptr;
    QPushButton *m_btnBul = nullptr;
    QPushButton *m_btnTemizle = nullptr;
    QPushButton *m_btnOnceki = nullptr;
    QPushButton *m_btnGorunum = nullptr;
    QPushButton *m_btnFirsat = nullptr;
    DataGrid *m_grid = nullptr;
    GridModel *m_model = nullptr;
    TIskontoPaneli *m_pnlIskonto = nullptr;
    TLejant *m_lejant = nullptr;
    TDovizPaneli *m_doviz = nullptr;
};
