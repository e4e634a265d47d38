#pragma once

#include "webadresleri.h"
#include "webpenceresi.h"

// "Kargom Nerede": the cargo company's tracking page of one consignment. The caller sets
// fKargoNo before showing.
class TfrmKargoNerede : public WebPenceresi
{
    Q_OBJECT

public:
    explicit TfrmKargoNerede(const WebAdresAyarlari &ayarlar, QWidget *parent = nullptr);

    QString fKargoNo;

protected:
    QUrl adres() const override;

private:
    WebAdresAyarlari m_ayarlar;
};

// Opens the tracking window modally for the invoice number (its last six characters).
void KargoNeredeGoster(const WebAdresAyarlari &ayarlar, const QString &faturaNo,
                       QWidget *parent);
