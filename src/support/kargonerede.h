#pragma once

#include "webadresleri.h"

#include <QDialog>

class WebBrowser;

// "Kargom Nerede": the cargo company's tracking page of one consignment. The caller sets
// fKargoNo before showing.
class TfrmKargoNerede : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmKargoNerede(const WebAdresAyarlari &ayarlar, QWidget *parent = nullptr);

    QString fKargoNo;

    WebBrowser *browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    WebAdresAyarlari m_ayarlar;
    WebBrowser *m_browser = nullptr;
};

// Opens the tracking window modally for the invoice number (its last six characters).
void KargoNeredeGoster(const WebAdresAyarlari &ayarlar, const QString &faturaNo,
                       QWidget *parent);
