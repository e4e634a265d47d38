#pragma once

#include <QDialog>

class QLabel;
class TProperties;

// "Port Kontrol": tells whether the session service's port and the SQL Server's port answer on
// the configured server. Opened from the login window.
class TfrmTransfer : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTransfer(const TProperties &properties, QWidget *parent = nullptr);

    // Ports tested; the session service's by default.
    void setServicePort(int port) { m_servicePort = port; }

    // Runs both tests and shows their pictures (done when the window is shown).
    void runTests();
    bool zelkorPortAcik() const { return m_zelkorOpen; }
    bool sqlPortAcik() const { return m_sqlOpen; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setState(QLabel *picture, bool open);

    const TProperties &m_properties;
    int m_servicePort;
    QLabel *m_imgZelkorPort = nullptr;
    QLabel *m_imgSqlPort = nullptr;
    bool m_zelkorOpen = false;
    bool m_sqlOpen = false;
    bool m_tested = false;
};
