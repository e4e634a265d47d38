#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
struct Session;

// "Şifre Değiştirme": the old password (in clear), the new one and its repetition (masked).
// "Tamam" runs the checks and stores the new password's digest; while Zorunlu is set the window
// cannot be closed any other way.
class TfrmUserPasswordChange : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmUserPasswordChange(Session &session, QWidget *parent = nullptr);

    bool Zorunlu() const { return m_zorunlu; }
    // The new password after a successful change (for the remembered password).
    QString yeniSifre() const;
    void setZorunlu(bool zorunlu) { m_zorunlu = zorunlu; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void btnTamamClick();
    QLineEdit *edit(const QString &name);

    Session &m_session;
    bool m_zorunlu = false;
    QLineEdit *m_edtOldPassword = nullptr;
    QLineEdit *m_edtNewPassword = nullptr;
    QLineEdit *m_edtConfirmPassword = nullptr;
};
