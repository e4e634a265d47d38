#pragma once

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

// The lock window of the approval list ("Sipariş Kilitle" / "Sipariş Kilit Aç"): the order
// number, the password and the reason (at most 150 characters, filled with the stored reason).
// "Tamam" locks an order whose given state is not "E" and unlocks one that is; the work is done
// on the stored order (see kilitislemi.h). The window stays open for an empty password (silently)
// and for a wrong one; it closes with accept() once the order was locked or unlocked, or when
// the stored state no longer allowed it.
class TfrmSiparisKilit : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sebepUzunlugu = 150;

    TfrmSiparisKilit(db::Connection &db, const QString &kullanici, const QVariant &kilitli,
                     int siparisNo, const QString &kilitAciklama, QWidget *parent = nullptr);

    QLineEdit *edtSiparisNo() const { return m_edtSiparisNo; }
    QLineEdit *edtSifre() const { return m_edtSifre; }
    QPlainTextEdit *memKilitSebebi() const { return m_memKilitSebebi; }
    QPushButton *btnTamam() const { return m_btnTamam; }
    QPushButton *btnIptal() const { return m_btnIptal; }

    // "Tamam": true when the window closed.
    bool Onayla();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sifreyeDon();

    db::Connection &m_db;
    QString m_kullanici;
    QVariant m_kilitli;
    int m_siparisNo = 0;
    QLineEdit *m_edtSiparisNo = nullptr;
    QLineEdit *m_edtSifre = nullptr;
    QPlainTextEdit *m_memKilitSebebi = nullptr;
    QPushButton *m_btnTamam = nullptr;
    QPushButton *m_btnIptal = nullptr;
};
