#pragma once

#include "webadresleri.h"

#include <QDialog>

class WebBrowser;

// "e-Belge": a web page of the e-document portal. The caller sets fWeb, the whole address,
// before showing.
class TfrmBelge : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBelge(QWidget *parent = nullptr);

    QString fWeb;

    WebBrowser *browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    WebBrowser *m_browser = nullptr;
};

// Opens the e-document of the portal modally (the address built by eBelgeAdresi).
void EBelgeGoster(const QUrl &address, QWidget *parent);
