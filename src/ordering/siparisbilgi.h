#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
struct Session;

namespace db {
class Connection;
}

// "Sipariş Bilgi", the shipping window of the order submission: the shipping method ("Sevk
// Tipi", a drop-down of the account's methods with the columns "Sevk Tipi", "Açıklama",
// "Detay"; free text when the account has none) and, with the setting BakiyeTakibi, the
// balance tracking of the order ("Bakiye Takibi"). Confirmed only by "Tamam" with a method
// chosen: with methods, the first row asks for a choice and counts as none.
class TfrmSiparisBilgi : public QDialog
{
    Q_OBJECT

public:
    // Loads the methods: "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP" for the working
    // account (TIP true for a representative login).
    TfrmSiparisBilgi(db::Connection &db, const Session &session, QWidget *parent = nullptr);

    // "Tamam": accepts the window when a method is chosen, otherwise the caution
    // "Lüften Sevk Şeklini seçiniz..." and the window stays open.
    bool Tamam();

    // The chosen method (SEVKFIRMA of the order).
    QString sevkFirma() const;
    // "BVAR" or "BYOK" with the setting BakiyeTakibi, else empty (SEVKTIPI of the order).
    QString sevkTipi() const;

    QComboBox *cmbSevkTipi() const { return m_cmbSevkTipi; }
    bool serbestMetin() const; // no methods: the drop-down takes free text

    // The distributor build that starts on the second method instead of the first row.
    static bool ikinciSatirSecilir(const QString &firma);

private:
    void yontemSecildi(int row);

    bool m_bakiyeTakibi = false;
    QStandardItemModel *m_model = nullptr;
    QComboBox *m_cmbSevkTipi = nullptr;
    QLineEdit *m_edtDetay = nullptr;
    QLineEdit *m_edtAciklama = nullptr;
    QGroupBox *m_grpBakiyeTakibi = nullptr;
    QRadioButton *m_rdoBakiyeVar = nullptr;
    QRadioButton *m_rdoBakiyeYok = nullptr;
};
