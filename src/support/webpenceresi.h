#pragma once

#include <QDialog>
#include <QUrl>

class WebBrowser;

// A window filled by a web browser that goes to its address when shown (the cargo tracking
// and e-document windows).
class WebPenceresi : public QDialog
{
    Q_OBJECT

public:
    WebBrowser *browser() const { return m_browser; }

protected:
    WebPenceresi(const QString &name, const QString &caption, const QSize &size,
                 QWidget *parent);
    // The address shown, read when the window is shown.
    virtual QUrl adres() const = 0;
    void showEvent(QShowEvent *event) override;

private:
    WebBrowser *m_browser = nullptr;
};
