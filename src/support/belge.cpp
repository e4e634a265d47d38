#include "belge.h"

#include "platform/web/webbrowser.h"

#include <QShowEvent>
#include <QVBoxLayout>

TfrmBelge::TfrmBelge(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBelge"));
    setWindowTitle(QStringLiteral("e-Belge"));
    resize(1049, 921);
    m_browser = createWebBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void TfrmBelge::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // fWeb is an address already encoded by whoever built it; "www..." gets "http://".
    if (!event->spontaneous())
        m_browser->navigate(webAddress(fWeb));
}

void EBelgeGoster(const QUrl &address, QWidget *parent)
{
    TfrmBelge window(parent);
    window.fWeb = QString::fromUtf8(address.toEncoded());
    window.exec();
}
