#pragma once

#include "terminalkimlik.h"

#include <QDialog>

#include <functional>

class CredentialStore;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataListeModul;
struct Session;

// What the login window is given when it is created.
struct GirisSecenekleri
{
    TerminalKimlik terminal;
    // The initial password: a login with it makes the next password change mandatory.
    QString ilkSifre = QStringLiteral("abc");
    // Where "Şifremi Hatırla" keeps the password; nullptr: nowhere (only the user code is
    // remembered).
    CredentialStore *sifreKasasi = nullptr;
    // Loads the working account of a dealer after a successful customer login (MusteriYukle).
    std::function<void(const QString &cariKodu, int terminalNo)> musteriYukle;
    // The links; empty: the port test window, and the remote-support program.
    std::function<void()> portKontrol;
    std::function<void()> yardim;
};

// The login window: user code and password, "Şifremi Hatırla", "Local" (representative
// installations only). "Giriş" runs the login test while the wait window is up; a refused
// login either keeps the window open for another try (wrong password, no connection) or closes
// it without a session. Closing always writes the states of the two check boxes.
class TfrmGirisEkrani : public QDialog
{
    Q_OBJECT

public:
    TfrmGirisEkrani(Session &session, TDataListeModul &dataModule,
                    const GirisSecenekleri &secenekler, QWidget *parent = nullptr);
    ~TfrmGirisEkrani() override;

    // After a successful login: the typed password was the initial password.
    bool IlkSifre() const { return m_ilkSifre; }
    // The result code of the last login test; -2 before any.
    int sonSonuc() const { return m_sonSonuc; }
    bool kontrolCalisiyor() const { return m_kontrolCalisiyor; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void FormShow();
    // The close query: false keeps the window open.
    bool FormCloseQuery(bool giris);
    // After the window closed, whatever the way.
    void FormClose();
    int GirisYap();
    QString sifreAnahtari() const;
    bool kasaVar() const;

    Session &m_session;
    TDataListeModul &m_dataModule;
    GirisSecenekleri m_secenekler;

    QLabel *m_imageLogo = nullptr;
    QLabel *m_lblVersiyon = nullptr;
    QLabel *m_lblTerminal = nullptr;
    QLineEdit *m_edtKullaniciKodu = nullptr;
    QLineEdit *m_edtKullaniciSifre = nullptr;
    QCheckBox *m_chkSifre = nullptr;
    QCheckBox *m_chkLocal = nullptr;
    QPushButton *m_btnGiris = nullptr;
    QPushButton *m_btnVazgec = nullptr;

    bool m_kontrolCalisiyor = false;
    bool m_ilkSifre = false;
    int m_sonSonuc = -2;
};
