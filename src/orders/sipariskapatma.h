#pragma once

#include <QDialog>
#include <QList>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
struct Session;

namespace db {
class Connection;
}

// "Sipariş Kapatma": open lines of the customers' ERP orders that will not be delivered are
// closed in the ERP (STHAR_HTUR 'K') through the ERP company's query object, together with the
// stock movements that name them and, from the balance decisions, the decisions they carry out.
// The order / customer window; TfrmMarkaSiparisKapatma lists one brand of every customer.
class TfrmSiparisKapatma : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSiparisKapatma(Session &session, QWidget *parent = nullptr);
    ~TfrmSiparisKapatma() override;

    // Leaving "Sipariş No": keeps the focus there for an unknown order; "Cari Kodu" stays as it
    // is. True when the order exists.
    bool SiparisNoCikis();
    // Leaving "Cari Kodu" / "Marka": keeps the focus there when nothing is found.
    bool CariKoduCikis();
    bool MarkaCikis();
    // "Stokları Getir". True when the list is open.
    bool StoklariGetir();
    // "Siparişleri Kapat": the checks, the question, the closing, the reset. Throws
    // erp::NetsisUyarisi when the ERP work failed (nothing was closed then).
    void SiparisleriKapat();

    void setCariKodu(const QString &cariKodu);
    void setBakiyeIslemleri(bool on);

    bool markaPenceresi() const { return m_marka != nullptr; }
    bool listeAcik() const { return m_listeAcik; }
    DataGrid *grid() const { return m_grid; }
    // The selected rows in the order they were selected.
    const QList<int> &secimSirasi() const { return m_secimSirasi; }

protected:
    TfrmSiparisKapatma(Session &session, bool marka, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi(bool marka);
    void subeleriDoldur();
    void listeyiKapat();
    void sifirla();
    void odakla(QWidget *widget);
    QWidget *ilkAlan() const;

    Session &m_session;
    db::Connection &m_dbSirket;

    QLineEdit *m_edtSiparisNo = nullptr;
    QLineEdit *m_edtCariKodu = nullptr;
    QLineEdit *m_marka = nullptr;
    QComboBox *m_cmbSubeKodu = nullptr;
    QCheckBox *m_chkBakiyeIslem = nullptr;
    QPushButton *m_btnStoklariGetir = nullptr;
    QPushButton *m_btnKapat = nullptr;
    DataGrid *m_grid = nullptr;
    QList<int> m_secimSirasi;
    bool m_listeAcik = false;
    bool m_bakiyeListesi = false;
    bool m_odakDegisiyor = false;
};

class TfrmMarkaSiparisKapatma : public TfrmSiparisKapatma
{
    Q_OBJECT

public:
    explicit TfrmMarkaSiparisKapatma(Session &session, QWidget *parent = nullptr);
};
