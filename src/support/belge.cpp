#include "belge.h"

#include "platform/web/webbrowser.h"

TfrmBelge::TfrmBelge(QWidget *parent)
    : WebPenceresi(QStringLiteral("frmBelge"), QStringLiteral("e-Belge"), QSize(1049, 921),
                   parent)
{
}

QUrl TfrmBelge::adres() const
{
    // fWeb is an address already encoded by whoever built it; "www..." gets "http://".
    return webAddress(fWeb);
}

void EBelgeGoster(const QUrl &address, QWidget *parent)
{
    TfrmBelge window(parent);
    window.fWeb = QString::fromUtf8(address.toEncoded());
    window.exec();
}
