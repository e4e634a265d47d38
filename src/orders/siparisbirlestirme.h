#pragma once

#include "irsaliyeyaz.h"

#include <QDialog>
#include <QList>

#include <array>
#include <optional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
struct Session;

namespace db {
class Connection;
}

// "Sipariş Birleştirme": open lines of a customer's ERP orders (one order, all orders, or the
// lines with open "SEVK" balance decisions) become one ERP sales waybill through the ERP
// bridge's transaction frame.
class TfrmSiparisBirlestirme : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSiparisBirlestirme(Session &session, QWidget *parent = nullptr);
    ~TfrmSiparisBirlestirme() override;

    // Leaving "Sipariş No": the order's customer into "Cari Kodu" (focused); an unknown order
    // keeps the focus. True when the customer was found.
    bool SiparisNoCikis();
    // Leaving "Cari Kodu": the customer record (ISKOSUL, representative); an unknown customer
    // keeps the focus. True when found.
    bool CariKoduCikis();
    // "Stokları Getir". True when the line list is open.
    bool StoklariGetir();
    // "İrsaliye Oluştur": the checks, the question, the frame, the print, the reset. Throws
    // erp::NetsisUyarisi (after the reset) when the ERP work failed.
    void IrsaliyeOlustur();
    // Clears order number, customer and waybill number, date today, list closed, focus on
    // "Cari Kodu".
    void Sifirla();

    // For the openers: the customer entered and the balance-decision box set.
    void setCariKodu(const QString &cariKodu);
    void setBakiyeIslemleri(bool on);

    bool listeAcik() const { return m_listeAcik; }
    DataGrid *grid() const { return m_grid; }
    // The selected lines in the order they were selected (grid rows).
    const QList<int> &secimSirasi() const { return m_secimSirasi; }
    double secilenlerinTutari() const;
    // The order's extra explanations read with the last fetch.
    const std::optional<std::array<QString, 14>> &ekAciklamalar() const { return m_ek; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void subeleriDoldur();
    void listeyiKapat();
    void secimDegisti(const QList<int> &eklenen, const QList<int> &cikan);
    void tutariGoster();
    void siparisRehberi();
    void cariRehberi();
    bool netsisBaglan();
    IrsaliyeBilgisi irsaliyeBilgisi();
    void odakla(QWidget *widget);

    Session &m_session;
    db::Connection &m_dbSirket;

    QLineEdit *m_edtSiparisNo = nullptr;
    QToolButton *m_btnSiparisRehber = nullptr;
    QLineEdit *m_edtCariKodu = nullptr;
    QToolButton *m_btnCariRehber = nullptr;
    QComboBox *m_cmbSubeKodu = nullptr;
    QCheckBox *m_chkBakiyeIslem = nullptr;
    QPushButton *m_btnStoklariGetir = nullptr;
    DataGrid *m_grid = nullptr;
    QLineEdit *m_edtIrsaliyeNo = nullptr;
    QDateEdit *m_dtTarih = nullptr;
    QCheckBox *m_chkBasim = nullptr;
    QLineEdit *m_edtSeri = nullptr;
    QLabel *m_lblSecilenTutar = nullptr;
    QPushButton *m_btnIrsaliyeOlustur = nullptr;

    // The customer record of the last "Cari Kodu" check.
    struct Cari
    {
        QString kod;
        bool isKosul = false;
        QString plasiyerKodu;
    };
    std::optional<Cari> m_cari;
    std::optional<std::array<QString, 14>> m_ek;
    QList<int> m_secimSirasi;
    bool m_listeAcik = false;
    bool m_bakiyeListesi = false; // the open list came from the balance-decision variant
    bool m_odakDegisiyor = false; // the window moves the focus itself
};
