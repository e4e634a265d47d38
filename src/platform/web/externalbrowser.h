#pragma once

#include "webbrowser.h"

class QLabel;
class QPushButton;

// The browser of builds without Qt WebEngine: navigating opens the page in the user's browser;
// the panel shows where it went and opens it again on request.
class ExternalBrowser : public WebBrowser
{
    Q_OBJECT

public:
    explicit ExternalBrowser(QWidget *parent = nullptr);

    void navigate(const QUrl &address) override;
    void reload() override;
    QUrl address() const override { return m_address; }
    bool rendersInPlace() const override { return false; }

private:
    void updateTexts();

    QUrl m_address;
    QLabel *m_title = nullptr;
    QLabel *m_addressLabel = nullptr;
    QPushButton *m_openButton = nullptr;
};
