#pragma once

#include "webpenceresi.h"

// "e-Belge": a web page of the e-document portal. The caller sets fWeb, the whole address
// (see eBelgeAdresi), before showing.
class TfrmBelge : public WebPenceresi
{
    Q_OBJECT

public:
    explicit TfrmBelge(QWidget *parent = nullptr);

    QString fWeb;

protected:
    QUrl adres() const override;
};

// Opens the e-document of the portal modally.
void EBelgeGoster(const QUrl &address, QWidget *parent);
